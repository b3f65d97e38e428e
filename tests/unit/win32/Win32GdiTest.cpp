// Our bitmaps handed to GDI and back: layout, sub-rectangles, depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32HintWindow.h"
#include "platform/win32/Win32WindowCanvas.h"

namespace {

// 5x3, every pixel a different colour: a flip, a shift or an R/B swap shows.
TBitmap Pattern(TPixelFormat format = TPixelFormat::pf24bit) {
  TBitmap bitmap(5, 3, format);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bitmap.SetPixel(x, y, RGB(std::uint8_t(40 * x + 10), std::uint8_t(70 * y + 5), 200));
  return bitmap;
}

// A memory device context on a 32-bit section of our own, read back as a
// TBitmap.
class TMemorySurface {
 public:
  TMemorySurface(int width, int height) : target_(width, height, TPixelFormat::pf32bit) {
    const TDibHeader header = DibHeaderOf(target_);
    section_ = CreateDIBSection(nullptr, header.Info(), DIB_RGB_COLORS, &bits_, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, section_);
  }
  ~TMemorySurface() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(section_);
  }
  HDC DC() const { return dc_; }
  TColor Pixel(int x, int y) {
    GdiFlush();
    std::memcpy(target_.Bits(), bits_, target_.ImageSize());
    return target_.Pixel(x, y);
  }

 private:
  TBitmap target_;
  HBITMAP section_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

TEST(Win32Canvas, DrawBitmapCopiesTheSourceRectangleUnscaled) {
  struct Case {
    const char* name;
    TPixelFormat format;
    TRect source;
  };
  const Case cases[] = {
      {"whole bitmap", TPixelFormat::pf24bit, Rect(0, 0, 5, 3)},
      {"inner part (rows count from the top)", TPixelFormat::pf24bit, Rect(1, 1, 4, 2)},
      {"bottom row only", TPixelFormat::pf32bit, Rect(2, 2, 5, 3)},
      {"rectangle reaching outside", TPixelFormat::pf32bit, Rect(-2, -1, 3, 2)},
      {"16-bit rows", TPixelFormat::pf16bit, Rect(0, 1, 5, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap source = Pattern(c.format);
    TMemorySurface surface(12, 9);
    TWin32WindowCanvas canvas(surface.DC());
    canvas.FillRect(Rect(0, 0, 12, 9), clWhite);
    canvas.DrawBitmap(4, 3, source, c.source);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        const int sourceX = x - 4 + c.source.Left;
        const int sourceY = y - 3 + c.source.Top;
        const bool inside = sourceX >= std::max(c.source.Left, 0) && sourceX < std::min(c.source.Right, 5) &&
                            sourceY >= std::max(c.source.Top, 0) && sourceY < std::min(c.source.Bottom, 3);
        const TColor expected = inside ? source.Pixel(sourceX, sourceY) : clWhite;
        ASSERT_EQ(surface.Pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST(Win32Gdi, ReadGdiBitmapGivesBackWhatWasDrawn) {
  const TBitmap source = Pattern();
  const TDibHeader header = DibHeaderOf(source);
  HDC screen = GetDC(nullptr);
  HBITMAP device = CreateDIBitmap(screen, &header.bmiHeader, CBM_INIT, source.Bits(), header.Info(),
                                  DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(device, nullptr);
  TBitmap copy;
  ASSERT_TRUE(ReadGdiBitmap(device, TPixelFormat::pf32bit, copy));
  DeleteObject(device);
  ASSERT_EQ(copy.Width(), 5);
  ASSERT_EQ(copy.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(copy.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
}

TEST(Win32Gdi, DibHeaderDescribesEveryDepth) {
  struct Case {
    TPixelFormat format;
    WORD bitCount;
    DWORD compression;
  };
  const Case cases[] = {
      {TPixelFormat::pf1bit, 1, BI_RGB},   {TPixelFormat::pf4bit, 4, BI_RGB},
      {TPixelFormat::pf8bit, 8, BI_RGB},   {TPixelFormat::pf15bit, 16, BI_RGB},
      {TPixelFormat::pf16bit, 16, BI_BITFIELDS}, {TPixelFormat::pf24bit, 24, BI_RGB},
      {TPixelFormat::pf32bit, 32, BI_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.format));
    const TBitmap bitmap(7, 2, c.format);
    const TDibHeader header = DibHeaderOf(bitmap);
    EXPECT_EQ(header.bmiHeader.biWidth, 7);
    EXPECT_EQ(header.bmiHeader.biHeight, 2);  // positive: bottom-up like our rows
    EXPECT_EQ(header.bmiHeader.biBitCount, c.bitCount);
    EXPECT_EQ(header.bmiHeader.biCompression, c.compression);
  }
}

// The capture hands the section GDI drew into to the snapshot instead of
// copying its pixels; the bitmap then owns it, and copies of the bitmap are
// memory of their own.
TEST(Win32Gdi, BitmapAdoptsTheSectionGdiDrewInto) {
  TBitmap bitmap(1920, 1080, TPixelFormat::pf32bit);
  TGdiSection section(nullptr, bitmap);
  ASSERT_TRUE(section.Valid());
  const RECT corner{1919, 0, 1920, 1};
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  ::FillRect(section.DC(), &corner, brush);
  DeleteObject(brush);
  const void* drawn = section.Bits();
  bitmap.AdoptPixels(section.TakePixels());
  EXPECT_FALSE(section.Valid());
  EXPECT_EQ(section.TakePixels(), nullptr);
  EXPECT_EQ(static_cast<const void*>(bitmap.Bits()), drawn);
  EXPECT_EQ(bitmap.Pixel(1919, 0), RGB(10, 20, 30));

  TBitmap copy = bitmap;
  copy.SetPixel(1919, 0, clWhite);
  EXPECT_EQ(bitmap.Pixel(1919, 0), RGB(10, 20, 30));
  bitmap.SetSize(2, 2);  // frees the section
  EXPECT_EQ(bitmap.Pixel(1, 1), clBlack);
}

// A hint at the mouse near a monitor's edge moves back onto that monitor,
// also on one left of the primary (negative coordinates).
TEST(Win32Hint, HintWindowStaysOnItsMonitor) {
  struct Case {
    const char* Name;
    TPoint At;
    TRect Monitor;
    TPoint Expected;
  };
  const TRect primary{0, 0, 1920, 1080};
  const TRect left{-1280, 0, 0, 1024};
  const Case cases[] = {
      {"fits where it is", {100, 200}, primary, {100, 200}},
      {"past the right edge", {1800, 200}, primary, {1920 - 300, 200}},
      {"past the bottom", {100, 1050}, primary, {100, 1080 - 60}},
      {"both, on the left monitor", {-100, 1000}, left, {-300, 1024 - 60}},
      {"wider than the monitor: its left edge", {-1000, 10}, Rect(-1280, 0, -1080, 1024), {-1280, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(HintWindowPlace(c.At, 300, 60, c.Monitor), c.Expected);
  }
}

}  // namespace
