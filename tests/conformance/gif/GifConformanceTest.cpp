// Our GIF files read back by giflib: every pixel must decode to the palette
// entry the encoder chose, and that entry must be the one nearest to the
// source pixel (smallest squared distance, lowest index on ties).

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include "GifTestSupport.h"
#include "codecs/gif/GifImage.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Stream.h"

namespace {

struct TDecodedGif {
  int ScreenWidth = 0, ScreenHeight = 0;
  int Width = 0, Height = 0;
  std::vector<TColor> Palette;
  std::vector<std::uint8_t> Indices;
};

struct TMemoryInput {
  const std::vector<std::uint8_t>* Bytes;
  std::size_t Position = 0;
};

int ReadFromMemory(GifFileType* file, GifByteType* buffer, int count) {
  auto* input = static_cast<TMemoryInput*>(file->UserData);
  std::size_t available = input->Bytes->size() - input->Position;
  std::size_t taken = std::min(available, std::size_t(count));
  std::memcpy(buffer, input->Bytes->data() + input->Position, taken);
  input->Position += taken;
  return int(taken);
}

TDecodedGif Decode(const std::vector<std::uint8_t>& bytes) {
  TMemoryInput input{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&input, ReadFromMemory, &error);
  if (file == nullptr) throw std::runtime_error(GifErrorString(error));
  if (DGifSlurp(file) != GIF_OK) {
    std::string message = GifErrorString(file->Error);
    DGifCloseFile(file, &error);
    throw std::runtime_error("giflib: " + message);
  }
  TDecodedGif decoded;
  decoded.ScreenWidth = file->SWidth;
  decoded.ScreenHeight = file->SHeight;
  EXPECT_EQ(file->SColorMap, nullptr) << "no global colour table";
  EXPECT_EQ(file->ImageCount, 1);
  const SavedImage& frame = file->SavedImages[0];
  decoded.Width = frame.ImageDesc.Width;
  decoded.Height = frame.ImageDesc.Height;
  EXPECT_EQ(frame.ImageDesc.Left, 0);
  EXPECT_EQ(frame.ImageDesc.Top, 0);
  EXPECT_FALSE(frame.ImageDesc.Interlace);
  const ColorMapObject* map = frame.ImageDesc.ColorMap;
  if (map != nullptr)
    for (int i = 0; i < map->ColorCount; ++i)
      decoded.Palette.push_back(RGB(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
  decoded.Indices.assign(frame.RasterBits, frame.RasterBits + std::size_t(decoded.Width) *
                                                                  std::size_t(decoded.Height));
  DGifCloseFile(file, &error);
  return decoded;
}

int NearestEntry(const std::vector<TColor>& palette, TColor color) {
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int dr = GetRValue(color) - GetRValue(palette[i]);
    int dg = GetGValue(color) - GetGValue(palette[i]);
    int db = GetBValue(color) - GetBValue(palette[i]);
    int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < bestDistance) {
      best = int(i);
      bestDistance = distance;
    }
  }
  return best;
}

// Encodes `image` as the program does and checks the decoded file; with
// `literal`, also that palette and indices equal the pixel-by-pixel reference.
void CheckRoundTrip(const TRgbImage& image, bool literal = false) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  TBitmap region = BitmapOf(image);
  TGIFImage gif;
  gif.Assign(region);
  TMemoryStream stream;
  gif.SaveToStream(stream);
  TDecodedGif decoded = Decode(stream.Bytes());

  ASSERT_EQ(decoded.ScreenWidth, image.Width);
  ASSERT_EQ(decoded.ScreenHeight, image.Height);
  ASSERT_EQ(decoded.Width, image.Width);
  ASSERT_EQ(decoded.Height, image.Height);
  ASSERT_EQ(decoded.Palette.size(), 256u);
  const TGIFSubImage& frame = gif.Images()[0];
  for (int i = 0; i < 256; ++i) {
    const TGIFColor& entry = frame.ColorMap()[i];
    ASSERT_EQ(decoded.Palette[std::size_t(i)], RGB(entry.Red, entry.Green, entry.Blue)) << i;
  }
  ASSERT_EQ(decoded.Indices, frame.Data()) << "decoded indices differ from the chosen ones";
  if (literal) {
    gif_test::TReferenceReduction reference = gif_test::ReferenceReduce(region);
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(decoded.Palette[std::size_t(i)], ColorOf(reference.Palette[std::size_t(i)])) << i;
    ASSERT_EQ(decoded.Indices, reference.Indices);
  }

  std::unordered_map<TColor, int> nearest;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      TColor color = image.Pixel(x, y);
      auto [slot, added] = nearest.try_emplace(color, 0);
      if (added) slot->second = NearestEntry(decoded.Palette, color);
      std::uint8_t index =
          decoded.Indices[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)];
      ASSERT_EQ(index, slot->second) << "pixel " << x << "," << y;
    }
}

}  // namespace

TEST(GifConformance, SeededRandomRegionsRoundTrip) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> size(2, 300);
  for (int i = 0; i < 24; ++i) {
    int width = i < 4 ? (i % 2 ? 2 : 300) : size(random);
    int height = i < 4 ? (i / 2 ? 2 : 300) : size(random);
    bool flat = i % 3 == 0;
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                 (flat ? " flat" : " noise"));
    CheckRoundTrip(RandomImage(random, width, height, flat));
  }
}

// The fixtures also prove the fast paths (runs, caches, pruned search) give
// exactly the literal result.
TEST(GifConformance, DesktopFixtureRoundTrips) {
  CheckRoundTrip(LoadPng(FixturePath("desktop-1080p.png")), true);
}

TEST(GifConformance, PhotoFixtureRoundTrips) {
  CheckRoundTrip(LoadPng(FixturePath("photo-1080p.png")), true);
}
