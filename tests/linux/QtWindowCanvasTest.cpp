// Bitmaps painted on a window canvas: every depth lands unscaled, unflipped
// and clipped to the bitmap, whether copied straight into the image painted
// on or drawn from a converted copy.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/QtWindowCanvas.h"

namespace {

constexpr QRgb kBackground = 0xFF123456u;

TColor PatternAt(int x, int y) { return RGB(std::uint8_t(x * 37), std::uint8_t(y * 23), std::uint8_t(x ^ y)); }

TEST(QtWindowCanvasTest, BitmapsOfEveryDepthLandWhereTheirRectangleSays) {
  struct Case {
    const char* name;
    TPixelFormat format;
    TRect source;  // may reach past the bitmap
    int x, y;
  };
  const Case cases[] = {
      {"32 bits, whole", TPixelFormat::pf32bit, {0, 0, 13, 9}, 0, 0},
      {"32 bits, inner part at an offset", TPixelFormat::pf32bit, {3, 2, 10, 7}, 5, 4},
      {"32 bits, reaching past every edge", TPixelFormat::pf32bit, {-2, -3, 16, 12}, 6, 6},
      {"24 bits, odd part", TPixelFormat::pf24bit, {1, 1, 12, 8}, 2, 3},
      {"16 bits, odd part", TPixelFormat::pf16bit, {1, 2, 12, 9}, 3, 1},
      {"15 bits, odd part", TPixelFormat::pf15bit, {2, 0, 11, 8}, 1, 2},
      {"8 bits, converted", TPixelFormat::pf8bit, {0, 1, 13, 9}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(13, 9, c.format);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) bitmap.SetPixel(x, y, PatternAt(x, y));
    QImage window(24, 20, QImage::Format_RGB32);
    window.fill(kBackground);
    {
      QPainter painter(&window);
      QImage scratch;
      TQtWindowCanvas canvas(painter, scratch);
      canvas.DrawBitmap(c.x, c.y, bitmap, c.source);
    }
    for (int wy = 0; wy < window.height(); ++wy) {
      for (int wx = 0; wx < window.width(); ++wx) {
        const int bx = c.source.Left + wx - c.x;
        const int by = c.source.Top + wy - c.y;
        const bool painted = bx >= std::max(c.source.Left, 0) && bx < std::min(c.source.Right, 13) &&
                             by >= std::max(c.source.Top, 0) && by < std::min(c.source.Bottom, 9);
        const QRgb pixel = window.pixel(wx, wy);
        if (!painted) {
          ASSERT_EQ(pixel, kBackground) << wx << "," << wy;
          continue;
        }
        const TColor expected = bitmap.Pixel(bx, by);
        ASSERT_EQ(qRed(pixel), GetRValue(expected)) << wx << "," << wy;
        ASSERT_EQ(qGreen(pixel), GetGValue(expected)) << wx << "," << wy;
        ASSERT_EQ(qBlue(pixel), GetBValue(expected)) << wx << "," << wy;
      }
    }
  }
}

}  // namespace
