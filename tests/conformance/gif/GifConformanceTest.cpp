// Our GIF files read back by giflib: every pixel must decode to the palette
// entry the encoder chose, and that entry must be the one nearest to the
// source pixel (smallest squared distance, lowest index on ties).

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "GifTestSupport.h"
#include "codecs/gif/GifImage.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Stream.h"
#include "support/ReferenceDecoders.h"

namespace {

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
  const TDecodedGif decoded = DecodeGif(stream.Bytes());
  EXPECT_FALSE(decoded.HasGlobalColorMap);
  EXPECT_EQ(decoded.ImageCount, 1);
  EXPECT_EQ(decoded.Left, 0);
  EXPECT_EQ(decoded.Top, 0);
  EXPECT_FALSE(decoded.Interlaced);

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
  ASSERT_EQ(decoded.Indices, gif_test::FrameIndices(frame)) << "decoded indices differ from the chosen ones";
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
