// Every file the PNG encoder writes, decoded by libpng and compared pixel for
// pixel with the bitmap it came from.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codecs/png/PngImage.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Stream.h"
#include "support/ReferenceDecoders.h"

namespace {

std::vector<std::uint8_t> Encode(TPNGObject& png) {
  TMemoryStream stream;
  png.SaveToStream(stream);
  return stream.Bytes();
}

// libpng's simplified reader, as red, green, blue and alpha.
TDecodedImage DecodeWithLibpng(const std::vector<std::uint8_t>& file) {
  return DecodePng(file, TPngChannels::Rgba);
}

// Compares the decoded pixels with the bitmap's colours; `transparent` pixels
// must have alpha 0 and all others 255. Reports the first difference only.
void ExpectSamePixels(const TDecodedImage& decoded, const TBitmap& bitmap,
                      const std::vector<bool>& transparent = {}) {
  ASSERT_EQ(decoded.Warning, "");  // a warning counts as a failure
  ASSERT_EQ(decoded.Width, bitmap.Width());
  ASSERT_EQ(decoded.Height, bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const std::size_t index = std::size_t(y) * std::size_t(bitmap.Width()) + std::size_t(x);
      const std::uint8_t* p = decoded.At(x, y);
      const TColor colour = bitmap.Pixel(x, y);
      const std::uint8_t alpha = !transparent.empty() && transparent[index] ? 0 : 255;
      if (p[0] != GetRValue(colour) || p[1] != GetGValue(colour) || p[2] != GetBValue(colour) ||
          p[3] != alpha) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): decoded " << int(p[0]) << ","
                      << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << ", expected "
                      << int(GetRValue(colour)) << "," << int(GetGValue(colour)) << ","
                      << int(GetBValue(colour)) << "," << int(alpha);
        return;
      }
    }
  }
}

// Random pixels (or one value everywhere) at any depth: indices written
// straight into the rows under a random palette, true colours through
// SetPixel.
TBitmap RandomBitmap(std::mt19937& random, int width, int height, TPixelFormat format, bool flat) {
  TBitmap bitmap(width, height, format);
  if (bitmap.BitsPerPixel() <= 8) {
    std::vector<TRGBQuad> palette(std::size_t(1) << bitmap.BitsPerPixel());
    for (TRGBQuad& entry : palette) {
      const std::uint32_t value = random();
      entry = TRGBQuad{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), 0};
    }
    bitmap.SetPalette(palette);
    const std::uint8_t flatByte = std::uint8_t(random());
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = bitmap.ScanLine(y);
      for (std::size_t i = 0; i < bitmap.RowStride(); ++i)
        row[i] = flat ? flatByte : std::uint8_t(random());
    }
    return bitmap;
  }
  const TRgbImage image = RandomImage(random, width, height, flat);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, image.Pixel(x, y));
  return bitmap;
}

const char* FormatName(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit:
      return "1 bit";
    case TPixelFormat::pf4bit:
      return "4 bits";
    case TPixelFormat::pf8bit:
      return "8 bits";
    case TPixelFormat::pf15bit:
      return "15 bits";
    case TPixelFormat::pf16bit:
      return "16 bits";
    case TPixelFormat::pf24bit:
      return "24 bits";
    default:
      return "32 bits";
  }
}

TEST(PngConformance, SeededRandomRoundTripThroughLibpng) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> size(2, 300);
  const TPixelFormat formats[] = {
      TPixelFormat::pf1bit,  TPixelFormat::pf4bit,  TPixelFormat::pf8bit, TPixelFormat::pf15bit,
      TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit};
  // The program's settings (Sub only) on most rounds, every other filter set
  // now and then.
  const TPngFilterSet filterSets[] = {PngFilterBit(ftSub), PngAllFilters, 0, PngFilterBit(ftPaeth),
                                      TPngFilterSet(PngFilterBit(ftUp) | PngFilterBit(ftAverage))};
  int round = 0;
  for (TPixelFormat format : formats) {
    for (int interlace : {0, 1}) {
      for (int i = 0; i < 10; ++i, ++round) {
        // Both extremes of the size range appear in every group.
        const int width = i == 0 ? 2 : i == 1 ? 300 : size(random);
        const int height = i == 0 ? 300 : i == 1 ? 2 : size(random);
        const bool flat = i % 4 == 3;
        const TPngFilterSet filters =
            i % 2 == 0 ? PngFilterBit(ftSub) : filterSets[std::size_t(round) % 5];
        SCOPED_TRACE(testing::Message() << FormatName(format) << ", " << width << "x" << height
                                        << (flat ? " flat" : " random") << ", interlace "
                                        << interlace << ", filters 0x" << std::hex << int(filters));
        const TBitmap bitmap = RandomBitmap(random, width, height, format, flat);
        TPNGObject png;
        png.SetInterlaceMode(std::uint8_t(interlace));
        png.SetFilterSet(filters);
        png.Assign(bitmap);
        ExpectSamePixels(DecodeWithLibpng(Encode(png)), bitmap);
      }
    }
  }
}

TEST(PngConformance, TransparentColourReadsBackAsAlphaZero) {
  std::mt19937 random(7);
  for (TPixelFormat format : {TPixelFormat::pf4bit, TPixelFormat::pf8bit, TPixelFormat::pf32bit}) {
    SCOPED_TRACE(FormatName(format));
    TBitmap bitmap = RandomBitmap(random, 37, 21, format, false);
    bitmap.Transparent = true;
    bitmap.TransparentColor = bitmap.Pixel(5, 5);
    std::vector<bool> transparent;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        transparent.push_back(bitmap.Pixel(x, y) == bitmap.TransparentColor);
    // An indexed image marks only the first entry of that colour.
    if (bitmap.BitsPerPixel() <= 8) {
      const int first = NearestPaletteIndex(bitmap.Palette(), bitmap.TransparentColor);
      std::size_t i = 0;
      for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, ++i) {
          const int bits = bitmap.BitsPerPixel();
          const int index = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
          transparent[i] = index == first;
        }
      }
    }
    TPNGObject png;
    png.Assign(bitmap);
    ExpectSamePixels(DecodeWithLibpng(Encode(png)), bitmap, transparent);
  }
}

TEST(PngConformance, FullHdFixturesReadBackUnchanged) {
  for (const char* name : {"desktop-1080p.png", "photo-1080p.png"}) {
    SCOPED_TRACE(name);
    const TRgbImage fixture = LoadPng(FixturePath(name));
    const TBitmap bitmap = BitmapOf(fixture);
    TPNGObject png;
    png.Assign(bitmap);
    const std::vector<std::uint8_t> file = Encode(png);
    const TDecodedImage decoded = DecodeWithLibpng(file);
    ASSERT_EQ(decoded.Warning, "");
    ASSERT_EQ(decoded.Width, fixture.Width);
    ASSERT_EQ(decoded.Height, fixture.Height);
    bool same = true;
    for (std::size_t i = 0, j = 0; i < fixture.Samples.size() && same; i += 3, j += 4)
      same = decoded.Samples[j] == fixture.Samples[i] &&
             decoded.Samples[j + 1] == fixture.Samples[i + 1] &&
             decoded.Samples[j + 2] == fixture.Samples[i + 2] && decoded.Samples[j + 3] == 255;
    EXPECT_TRUE(same) << "decoded pixels differ from the fixture";
  }
}

}  // namespace
