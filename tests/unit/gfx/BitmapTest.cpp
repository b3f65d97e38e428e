#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Errors.h"
#include "gfx/Palettes.h"
#include "unit/gfx/PixelTestSupport.h"

using gfx_test::Colors;
using gfx_test::FormatName;

namespace {

// Restores the default 32-bit device after tests that change it.
class DeviceFormatGuard {
 public:
  DeviceFormatGuard() : saved_(DeviceFormat()) {}
  ~DeviceFormatGuard() { SetDeviceFormat(saved_); }
  DeviceFormatGuard(const DeviceFormatGuard&) = delete;
  DeviceFormatGuard& operator=(const DeviceFormatGuard&) = delete;

 private:
  TDeviceFormat saved_;
};

TEST(BitmapLayout, RowsArePaddedToFourBytes) {
  struct Case {
    int width;
    TPixelFormat format;
    std::size_t stride;
  } cases[] = {
      {1, TPixelFormat::pf1bit, 4},   {32, TPixelFormat::pf1bit, 4},
      {33, TPixelFormat::pf1bit, 8},  {7, TPixelFormat::pf4bit, 4},
      {9, TPixelFormat::pf4bit, 8},   {3, TPixelFormat::pf8bit, 4},
      {5, TPixelFormat::pf8bit, 8},   {3, TPixelFormat::pf15bit, 8},
      {2, TPixelFormat::pf16bit, 4},  {1, TPixelFormat::pf24bit, 4},
      {3, TPixelFormat::pf24bit, 12}, {5, TPixelFormat::pf24bit, 16},
      {3, TPixelFormat::pf32bit, 12}, {0, TPixelFormat::pf24bit, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " px " + FormatName(c.format));
    TBitmap bitmap(c.width, 2, c.format);
    EXPECT_EQ(bitmap.RowStride(), c.stride);
    EXPECT_EQ(bitmap.ImageSize(), c.stride * 2);
    EXPECT_EQ(RowStrideOf(c.width, BitsPerPixelOf(c.format)), c.stride);
  }
}

TEST(BitmapLayout, ScanLineCountsFromTheTopOfBottomUpMemory) {
  TBitmap bitmap(3, 4, TPixelFormat::pf24bit);
  bitmap.SetPixel(0, 0, RGB(0x11, 0x22, 0x33));
  bitmap.SetPixel(2, 3, RGB(0x44, 0x55, 0x66));
  // The top row is the last one in memory; samples are blue, green, red.
  const std::uint8_t* top = bitmap.Bits() + 3 * bitmap.RowStride();
  EXPECT_EQ(bitmap.ScanLine(0), top);
  EXPECT_EQ(top[0], 0x33);
  EXPECT_EQ(top[1], 0x22);
  EXPECT_EQ(top[2], 0x11);
  EXPECT_EQ(bitmap.ScanLine(3), bitmap.Bits());
  EXPECT_EQ(bitmap.Bits()[6], 0x66);
  EXPECT_EQ(bitmap.Bits()[8], 0x44);
  EXPECT_THROW(bitmap.ScanLine(4), EInvalidGraphicOperation);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(BitmapLayout, SubBytePixelsAreMostSignificantFirst) {
  TBitmap mono(10, 1, TPixelFormat::pf1bit);
  mono.SetPixel(0, 0, clWhite);
  mono.SetPixel(9, 0, clWhite);
  EXPECT_EQ(mono.ScanLine(0)[0], 0x80);
  EXPECT_EQ(mono.ScanLine(0)[1], 0x40);

  TBitmap nibbles(3, 1, TPixelFormat::pf4bit);
  nibbles.SetPixel(0, 0, clWhite);         // index 15 of the 16 standard colours
  nibbles.SetPixel(2, 0, RGB(128, 0, 0));  // index 1
  EXPECT_EQ(nibbles.ScanLine(0)[0], 0xF0);
  EXPECT_EQ(nibbles.ScanLine(0)[1], 0x10);
}

TEST(BitmapSize, SetSizeClearsAndNegativeCountsAsZero) {
  TBitmap bitmap(4, 4, TPixelFormat::pf32bit);
  bitmap.SetPixel(1, 1, clWhite);
  bitmap.SetSize(5, 3);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Height(), 3);
  EXPECT_EQ(Colors(bitmap), std::vector<TColor>(15, clBlack));
  bitmap.SetSize(-3, 7);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 7);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.ImageSize(), 0u);
}

TEST(BitmapSize, UnallocatableSizesRaiseAndLeaveTheBitmapAlone) {
  struct Case {
    int width, height;
    TPixelFormat format;
    const char* named;  // the size the message names
  } cases[] = {
      {100000, 100000, TPixelFormat::pf32bit, "100000 x 100000"},
      {INT_MAX, INT_MAX, TPixelFormat::pf32bit, "2147483647 x 2147483647"},
      {INT_MAX, INT_MAX, TPixelFormat::pf1bit, "2147483647 x 2147483647"},
      {INT_MAX, 1, TPixelFormat::pf32bit, "2147483647 x 1"},
      {1, INT_MAX, TPixelFormat::pf8bit, "1 x 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    TBitmap bitmap(2, 2, c.format);
    bitmap.SetPixel(1, 0, clWhite);
    try {
      bitmap.SetSize(c.width, c.height);
      ADD_FAILURE() << "no EOutOfMemory";
    } catch (const EOutOfMemory& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.ImageSize(), 2 * bitmap.RowStride());
    EXPECT_EQ(bitmap.Pixel(1, 0), clWhite);
  }
  EXPECT_THROW(TBitmap(100000, 100000, TPixelFormat::pf24bit), EOutOfMemory);
}

TEST(BitmapSize, ConversionToALargerFormatThatCannotBeAllocatedKeepsTheBitmap) {
  TBitmap bitmap(60000, 10000, TPixelFormat::pf1bit);  // 75 MB would become 2.4 GB
  bitmap.SetPixel(5, 5, clWhite);
  EXPECT_THROW(bitmap.SetPixelFormat(TPixelFormat::pf32bit), EOutOfMemory);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf1bit);
  EXPECT_EQ(bitmap.BitsPerPixel(), 1);
  EXPECT_EQ(bitmap.Pixel(5, 5), clWhite);
}

TEST(BitmapPixels, OutOfRangeReadsBlackAndWritesNothing) {
  TBitmap bitmap(2, 2, TPixelFormat::pf24bit);
  bitmap.Canvas().Brush.Color = clWhite;
  bitmap.Canvas().FillRect(Rect(0, 0, 2, 2));
  for (TPoint p :
       {TPoint{-1, 0}, TPoint{0, -1}, TPoint{2, 0}, TPoint{0, 2}, TPoint{INT_MIN, INT_MAX}}) {
    EXPECT_EQ(bitmap.Pixel(p.X, p.Y), clBlack);
    bitmap.SetPixel(p.X, p.Y, RGB(1, 2, 3));
  }
  EXPECT_EQ(Colors(bitmap), std::vector<TColor>(4, clWhite));
}

TEST(BitmapCopy, CopiesAreDeepAndDrawIntoThemselves) {
  TBitmap original(3, 2, TPixelFormat::pf8bit);
  original.SetPixel(0, 0, clWhite);
  TBitmap copy(original);
  copy.Canvas().Brush.Color = RGB(255, 0, 0);
  copy.Canvas().FillRect(Rect(0, 0, 3, 2));
  EXPECT_EQ(original.Pixel(0, 0), clWhite);
  EXPECT_EQ(original.Pixel(1, 0), clBlack);
  EXPECT_EQ(copy.Pixel(0, 0), RGB(255, 0, 0));

  TBitmap assigned(1, 1, TPixelFormat::pf32bit);
  TCanvas& canvas = assigned.Canvas();
  assigned = original;
  EXPECT_EQ(assigned.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(assigned.Palette(), original.Palette());
  EXPECT_EQ(Colors(assigned), Colors(original));
  canvas.SetPixel(2, 1, clWhite);  // the canvas still belongs to `assigned`
  EXPECT_EQ(assigned.Pixel(2, 1), clWhite);
  EXPECT_EQ(original.Pixel(2, 1), clBlack);
}

TEST(BitmapCopy, MovingTakesThePixelsAndLeavesAnEmptyBitmap) {
  TBitmap original(3, 2, TPixelFormat::pf4bit);
  original.SetPixel(2, 1, clWhite);
  TBitmap moved(std::move(original));
  EXPECT_EQ(moved.Width(), 3);
  EXPECT_EQ(moved.Pixel(2, 1), clWhite);
  EXPECT_EQ(moved.Palette(), DefaultPaletteOf(4));
  EXPECT_TRUE(original.Empty());  // NOLINT(bugprone-use-after-move): the state is specified
  EXPECT_EQ(original.ImageSize(), 0u);

  TBitmap target(5, 5, TPixelFormat::pf24bit);
  TCanvas& canvas = target.Canvas();
  target = std::move(moved);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
  EXPECT_EQ(target.Pixel(2, 1), clWhite);
  canvas.SetPixel(0, 0, clWhite);  // the canvas stays with `target`
  EXPECT_EQ(target.Pixel(0, 0), clWhite);
  EXPECT_EQ(moved.Width(), 0);  // NOLINT(bugprone-use-after-move)
}

TEST(BitmapDevice, DeviceFormatFollowsTheDisplay) {
  DeviceFormatGuard guard;
  {
    TBitmap bitmap(2, 2);
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pfDevice);
    EXPECT_EQ(bitmap.HandleType(), TBitmapHandleType::bmDDB);
  }
  const std::vector<TRGBQuad> displayPalette = {QuadOf(RGB(10, 20, 30)), QuadOf(RGB(200, 0, 0))};
  SetDeviceFormat(TDeviceFormat{8, displayPalette});
  TBitmap indexed(2, 2);
  EXPECT_EQ(indexed.BitsPerPixel(), 8);
  EXPECT_EQ(indexed.Palette(), displayPalette);
  indexed.SetPixel(0, 0, RGB(190, 10, 0));
  EXPECT_EQ(indexed.Pixel(0, 0), RGB(200, 0, 0));

  SetDeviceFormat(TDeviceFormat{16, {}});
  TBitmap words(1, 1);
  words.SetPixel(0, 0, RGB(255, 0, 0));
  EXPECT_EQ(words.BitsPerPixel(), 16);
  EXPECT_EQ(words.ScanLine(0)[1], 0xF8);  // 5-6-5, red on top

  SetDeviceFormat(TDeviceFormat{15, {}});
  TBitmap words15(1, 1);
  words15.SetPixel(0, 0, RGB(255, 0, 0));
  EXPECT_EQ(words15.ScanLine(0)[1], 0x7C);  // 5-5-5, top bit unused

  EXPECT_THROW(SetDeviceFormat(TDeviceFormat{12, {}}), EInvalidGraphicOperation);
  EXPECT_EQ(DeviceFormat().BitsPerPixel, 15);
}

TEST(BitmapPalette, NearestEntryPrefersTheLowestIndexOnTies) {
  const std::vector<TRGBQuad> palette = {QuadOf(RGB(0, 0, 0)), QuadOf(RGB(2, 0, 0)),
                                         QuadOf(RGB(2, 0, 0)), QuadOf(RGB(0, 10, 0))};
  struct Case {
    TColor color;
    int index;
  } cases[] = {
      {RGB(1, 0, 0), 0},                     // equally near to 0 and 1
      {RGB(2, 0, 0), 1},                     // exact match, first of two equal entries
      {RGB(3, 0, 0), 1}, {RGB(0, 6, 0), 3},  // 36 against 40: squared distance, not sum of channels
      {RGB(1, 5, 0), 0},                     // entries 0, 1 and 3 all at 26
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(NearestPaletteIndex(palette, c.color), c.index);
  }
  EXPECT_EQ(NearestPaletteIndex({}, clWhite), -1);
}

TEST(BitmapPalette, TablesLongerThanTheDepthAreCutAndUnusedIndicesReadBlack) {
  TBitmap bitmap(2, 1, TPixelFormat::pf1bit);
  bitmap.SetPalette({QuadOf(RGB(9, 9, 9)), QuadOf(RGB(8, 8, 8)), QuadOf(RGB(7, 7, 7))});
  EXPECT_EQ(bitmap.Palette().size(), 2u);
  bitmap.SetPalette({QuadOf(RGB(9, 9, 9))});
  bitmap.ScanLine(0)[0] = 0x40;  // pixel 1 is index 1, past the table
  EXPECT_EQ(bitmap.Pixel(0, 0), RGB(9, 9, 9));
  EXPECT_EQ(bitmap.Pixel(1, 0), clBlack);

  TBitmap trueColor(1, 1, TPixelFormat::pf24bit);
  trueColor.SetPalette({QuadOf(clWhite)});
  EXPECT_TRUE(trueColor.Palette().empty());
}

TEST(BitmapPalette, DefaultTables) {
  EXPECT_EQ(DefaultPaletteOf(1), (std::vector<TRGBQuad>{QuadOf(clBlack), QuadOf(clWhite)}));
  const auto sixteen = DefaultPaletteOf(4);
  ASSERT_EQ(sixteen.size(), 16u);
  EXPECT_EQ(sixteen[7], QuadOf(RGB(192, 192, 192)));
  EXPECT_EQ(sixteen[8], QuadOf(RGB(128, 128, 128)));
  EXPECT_EQ(sixteen[15], QuadOf(clWhite));
  const auto full = DefaultPaletteOf(8);
  ASSERT_EQ(full.size(), 256u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(full[std::size_t(i)], SystemDefaultPalette()[std::size_t(i)]);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(full[std::size_t(246 + i)], SystemDefaultPalette()[std::size_t(10 + i)]);
  }
  EXPECT_EQ(full[10], QuadOf(clBlack));
  EXPECT_EQ(full[225], QuadOf(clWhite));
  EXPECT_EQ(full[10 + 36 * 5 + 6 * 2 + 1], QuadOf(RGB(255, 102, 51)));
  EXPECT_TRUE(DefaultPaletteOf(24).empty());
}

}  // namespace
