#include <gtest/gtest.h>

#include <fstream>

#include "codecs/output/BmpWriter.h"
#include "conformance/common/FixtureImages.h"
#include "conformance/common/ReferenceTools.h"
#include "gfx/Bitmap.h"
#include "gfx/Stream.h"

namespace {

void SaveBmpFile(const TBitmap& bitmap, const std::string& path) {
  TMemoryStream stream;
  SaveBitmapToStream(bitmap, stream);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.Bytes().data()), std::streamsize(stream.Size()));
}

// ImageMagick's reading of a BMP we wrote, as RGB.
TRgbImage DecodedByImageMagick(const TConformanceFolder& folder, const std::string& bmp) {
  const std::string ppm = folder.File("decoded.ppm");
  const std::string command =
      "/usr/bin/convert " + ShellQuoted(bmp) + " -depth 8 " + ShellQuoted("ppm:" + ppm);
  if (!RunCommand(command)) {
    throw std::runtime_error("convert failed on " + bmp);
  }
  return ReadPpm(ppm);
}

// Counts differing pixels and reports the first.
void ExpectSamePixels(const TRgbImage& decoded, const TBitmap& bitmap) {
  ASSERT_EQ(decoded.Width, bitmap.Width());
  ASSERT_EQ(decoded.Height, bitmap.Height());
  int differences = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (decoded.Pixel(x, y) != bitmap.Pixel(x, y) && differences++ == 0) {
        ADD_FAILURE() << "first difference at (" << x << ", " << y << "): decoded " << std::hex
                      << decoded.Pixel(x, y) << ", bitmap " << bitmap.Pixel(x, y);
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

std::vector<TRGBQuad> RandomPalette(std::mt19937& random, std::size_t entries) {
  std::vector<TRGBQuad> palette(entries);
  for (TRGBQuad& entry : palette) {
    const std::uint32_t value = random();
    entry = TRGBQuad{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), 0};
  }
  return palette;
}

// A bitmap of `format` with random pixels (random indices for the indexed
// formats, into a random colour table).
TBitmap RandomBitmap(std::mt19937& random, TPixelFormat format, int width, int height, bool flat) {
  TBitmap bitmap = BitmapOf(RandomImage(random, width, height, flat));
  const int bits = BitsPerPixelOf(format);
  if (bits > 8) {
    bitmap.SetPixelFormat(format);
    return bitmap;
  }
  TBitmap indexed(width, height, format);
  indexed.SetPalette(RandomPalette(random, std::size_t(1) << bits));
  const std::uint32_t flatIndex = random();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = indexed.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const unsigned index = (flat ? flatIndex : random()) & ((1u << bits) - 1);
      const int perByte = 8 / bits;
      const int shift = 8 - bits * (x % perByte + 1);
      row[x / perByte] =
          std::uint8_t((row[x / perByte] & ~(((1u << bits) - 1) << shift)) | (index << shift));
    }
  }
  return indexed;
}

struct DepthCase {
  const char* name;
  TPixelFormat format;
};

const DepthCase kDepths[] = {
    {"32 bit display", TPixelFormat::pfDevice},
    {"32 bit", TPixelFormat::pf32bit},
    {"24 bit", TPixelFormat::pf24bit},
    {"16 bit", TPixelFormat::pf16bit},
    {"15 bit", TPixelFormat::pf15bit},
    {"8 bit", TPixelFormat::pf8bit},
    {"4 bit", TPixelFormat::pf4bit},
    {"1 bit", TPixelFormat::pf1bit},
};

// Seeded random sizes from 2 to 300 both ways, noise and flat content, at
// every depth: ImageMagick reads back exactly the bitmap's colours.
TEST(BmpConformance, RandomRegionsReadBackPixelExact) {
  TConformanceFolder folder;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> size(2, 300);
  for (const DepthCase& depth : kDepths) {
    for (int round = 0; round < 4; ++round) {
      const int width = size(random);
      const int height = size(random);
      const bool flat = round == 3;
      SCOPED_TRACE(std::string(depth.name) + ", " + std::to_string(width) + " x " +
                   std::to_string(height) + (flat ? ", flat" : ", noise"));
      const TBitmap bitmap = RandomBitmap(random, depth.format, width, height, flat);
      const std::string bmp = folder.File("region.bmp");
      SaveBmpFile(bitmap, bmp);
      ExpectSamePixels(DecodedByImageMagick(folder, bmp), bitmap);
    }
  }
}

TEST(BmpConformance, DesktopFixtureReadsBackPixelExact) {
  TConformanceFolder folder;
  const TBitmap bitmap = BitmapOf(LoadPng(FixturePath("desktop-1080p.png")));
  const std::string bmp = folder.File("desktop.bmp");
  SaveBmpFile(bitmap, bmp);
  ExpectSamePixels(DecodedByImageMagick(folder, bmp), bitmap);
}

}  // namespace
