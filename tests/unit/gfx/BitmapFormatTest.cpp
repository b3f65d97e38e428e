#include <gtest/gtest.h>

#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Palettes.h"
#include "unit/gfx/PixelTestSupport.h"

using gfx_test::AllFormats;
using gfx_test::Colors;
using gfx_test::FillPattern;
using gfx_test::FormatName;

namespace {

// Whether every colour `from` holds exactly is one `to` holds exactly: true
// colour holds all; an indexed default table holds those of smaller depths.
bool Holds(TPixelFormat to, TPixelFormat from) {
  const int toBits = BitsPerPixelOf(to), fromBits = BitsPerPixelOf(from);
  return toBits >= 24 || to == from || (toBits <= 8 && fromBits <= toBits);
}

// Width 5 gives every depth a padded row.
TEST(BitmapFormat, RepresentableColoursSurviveEveryConversion) {
  for (TPixelFormat from : AllFormats()) {
    TBitmap original(5, 3, from);
    FillPattern(original);
    const std::vector<TColor> expected = Colors(original);
    for (TPixelFormat to : AllFormats()) {
      SCOPED_TRACE(std::string(FormatName(from)) + " -> " + FormatName(to));
      TBitmap converted(original);
      converted.SetPixelFormat(to);
      EXPECT_EQ(converted.PixelFormat(), to);
      EXPECT_EQ(converted.BitsPerPixel(), BitsPerPixelOf(to));
      EXPECT_EQ(converted.RowStride(), RowStrideOf(5, BitsPerPixelOf(to)));
      if (Holds(to, from)) {
        EXPECT_EQ(Colors(converted), expected);
        converted.SetPixelFormat(from);
        EXPECT_EQ(Colors(converted), expected);
      }
    }
  }
}

// 32 -> 24 bits narrows within the bitmap's own memory, four pixels at a
// time: widths around the block size, several rows so that each narrow row
// lands over wide bytes of the rows above, every byte of the result checked
// (row padding included) and the image size following the new stride.
TEST(BitmapFormat, NarrowingTo24BitsKeepsEveryPixelAndZeroPadding) {
  for (int width = 1; width <= 9; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const int height = 4;
    TBitmap bitmap(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.SetPixel(
            x, y, RGB(std::uint8_t(10 * x + y), std::uint8_t(200 - x), std::uint8_t(7 * y + 1)));
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    const std::size_t stride = RowStrideOf(width, 24);
    ASSERT_EQ(bitmap.RowStride(), stride);
    ASSERT_EQ(bitmap.ImageSize(), stride * std::size_t(height));
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = bitmap.ScanLine(y);
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(row[3 * x + 2], std::uint8_t(10 * x + y));
        EXPECT_EQ(row[3 * x + 1], std::uint8_t(200 - x));
        EXPECT_EQ(row[3 * x], std::uint8_t(7 * y + 1));
      }
      for (std::size_t i = std::size_t(width) * 3; i < stride; ++i) EXPECT_EQ(row[i], 0) << i;
    }
    // A copy holds the narrowed pixels alone.
    TBitmap copy(bitmap);
    EXPECT_EQ(copy.ImageSize(), bitmap.ImageSize());
    EXPECT_EQ(Colors(copy), Colors(bitmap));
  }
}

TEST(BitmapFormat, FiveAndSixBitChannelsWidenByBitReplication) {
  struct Case {
    std::uint16_t word;
    TPixelFormat format;
    TColor color;
  } cases[] = {
      {0x0000, TPixelFormat::pf16bit, RGB(0, 0, 0)},
      {0xFFFF, TPixelFormat::pf16bit, RGB(255, 255, 255)},
      {0x0800, TPixelFormat::pf16bit, RGB(8, 0, 0)},    // red 1 -> 00001000 | 000
      {0x0020, TPixelFormat::pf16bit, RGB(0, 4, 0)},    // green 1 (6 bits) -> 4
      {0x8000, TPixelFormat::pf16bit, RGB(132, 0, 0)},  // red 16 -> 10000100
      {0x0010, TPixelFormat::pf16bit, RGB(0, 0, 132)},  // blue 16
      {0x7FFF, TPixelFormat::pf15bit, RGB(255, 255, 255)},
      {0x8000, TPixelFormat::pf15bit, RGB(0, 0, 0)},    // the unused top bit
      {0x0200, TPixelFormat::pf15bit, RGB(0, 132, 0)},  // green 16 (5 bits)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + FormatName(c.format));
    TBitmap bitmap(1, 1, c.format);
    bitmap.ScanLine(0)[0] = std::uint8_t(c.word);
    bitmap.ScanLine(0)[1] = std::uint8_t(c.word >> 8);
    EXPECT_EQ(bitmap.Pixel(0, 0), c.color);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap.Pixel(0, 0), c.color);
  }
}

TEST(BitmapFormat, NarrowingTo16BitsPicksTheNearestLevel) {
  TBitmap bitmap(3, 1, TPixelFormat::pf24bit);
  bitmap.SetPixel(0, 0, RGB(3, 2, 255));  // red 3 is nearer 0 than 8; green 2 nearer 0 than 4
  bitmap.SetPixel(1, 0, RGB(5, 3, 250));  // red 5 nearer 8; green 3 nearer 4; blue 250 -> 247
  bitmap.SetPixel(2, 0, RGB(128, 128, 128));
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  EXPECT_EQ(bitmap.Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(bitmap.Pixel(1, 0), RGB(8, 4, 247));
  EXPECT_EQ(bitmap.Pixel(2, 0), RGB(132, 130, 132));  // levels 16 and 32 of 31 and 63
}

TEST(BitmapFormat, ThirtyTwoBitFourthByteIsZeroAfterConversion) {
  TBitmap bitmap(2, 1, TPixelFormat::pf24bit);
  bitmap.SetPixel(0, 0, RGB(1, 2, 3));
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  EXPECT_EQ(bitmap.ScanLine(0)[3], 0);
  bitmap.ScanLine(0)[3] = 0xAB;
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  EXPECT_EQ(bitmap.ScanLine(0)[3], 0);

  // Only a change of depth converts: the device format of the same depth
  // keeps the bytes as they are.
  bitmap.ScanLine(0)[7] = 0xCD;
  bitmap.SetPixelFormat(TPixelFormat::pfDevice);
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);
  EXPECT_EQ(bitmap.ScanLine(0)[7], 0xCD);
}

TEST(BitmapFormat, IndexedTargetsTakeTheNearestEntry) {
  TBitmap bitmap(4, 1, TPixelFormat::pf24bit);
  bitmap.SetPixel(0, 0, RGB(100, 100, 100));  // nearer black (30000) than white (71175)
  bitmap.SetPixel(1, 0, RGB(150, 150, 150));
  bitmap.SetPixel(2, 0, RGB(250, 0, 0));   // 4-bit: red; 8-bit: red too (cube corner)
  bitmap.SetPixel(3, 0, RGB(0, 60, 110));  // 8-bit: cube (0, 51, 102)
  TBitmap mono(bitmap);
  mono.SetPixelFormat(TPixelFormat::pf1bit);
  EXPECT_EQ(Colors(mono), (std::vector<TColor>{clBlack, clWhite, clBlack, clBlack}));
  TBitmap sixteen(bitmap);
  sixteen.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_EQ(Colors(sixteen), (std::vector<TColor>{RGB(128, 128, 128), RGB(128, 128, 128),
                                                  RGB(255, 0, 0), RGB(0, 0, 128)}));
  TBitmap full(bitmap);
  full.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_EQ(full.Palette(), DefaultPaletteOf(8));
  EXPECT_EQ(Colors(full), (std::vector<TColor>{RGB(102, 102, 102), RGB(153, 153, 153),
                                               RGB(255, 0, 0), RGB(0, 51, 102)}));
}

TEST(BitmapFormat, IndexedBitmapsKeepATableTheNewDepthCanAddress) {
  std::vector<TRGBQuad> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(QuadOf(RGB(std::uint8_t(i * 16 + 3), 7, 9)));
  TBitmap bitmap(3, 2, TPixelFormat::pf4bit);
  bitmap.SetPalette(sixteen);
  FillPattern(bitmap);
  const auto colors = Colors(bitmap);

  bitmap.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_EQ(bitmap.Palette(), sixteen);
  EXPECT_EQ(Colors(bitmap), colors);

  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_EQ(bitmap.Palette(), sixteen);
  EXPECT_EQ(Colors(bitmap), colors);

  // 16 entries cannot all be addressed with 1 bit: the 1-bit default instead.
  bitmap.SetPixelFormat(TPixelFormat::pf1bit);
  EXPECT_EQ(bitmap.Palette(), DefaultPaletteOf(1));

  // A true-colour bitmap has no table; converting it back gives the default.
  TBitmap trueColor(2, 2, TPixelFormat::pf8bit);
  trueColor.SetPalette(std::vector<TRGBQuad>(256, QuadOf(RGB(5, 5, 5))));
  trueColor.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_TRUE(trueColor.Palette().empty());
  EXPECT_EQ(trueColor.Pixel(1, 1), RGB(5, 5, 5));
  trueColor.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_EQ(trueColor.Palette(), DefaultPaletteOf(8));
}

TEST(BitmapFormat, CustomFormatIsRefused) {
  TBitmap bitmap(2, 2, TPixelFormat::pf24bit);
  EXPECT_THROW(bitmap.SetPixelFormat(TPixelFormat::pfCustom), EInvalidGraphicOperation);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
}

TEST(BitmapFormat, ConversionOfAScreenSizedPictureIsQuick) {
  // 1920 x 1080 at 32 bits to 24 and to 8 bits: a per-pixel palette search
  // without caching would take seconds here.
  TBitmap bitmap(1920, 1080, TPixelFormat::pf32bit);
  for (int y = 0; y < bitmap.Height(); y += 3) {
    for (int x = 0; x < bitmap.Width(); x += 7)
      bitmap.SetPixel(x, y, RGB(std::uint8_t(x), 40, 200));
  }
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(bitmap.Pixel(7, 3), RGB(7, 40, 200));
  bitmap.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_EQ(bitmap.Pixel(0, 0), RGB(0, 51, 204));
  EXPECT_EQ(bitmap.Pixel(1, 0), clBlack);
}

}  // namespace
