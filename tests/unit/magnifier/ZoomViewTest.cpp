#include <gtest/gtest.h>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "magnifier/ZoomView.h"

namespace {

// Every pixel a different colour, so a shifted or mirrored copy shows.
TBitmap PatternDesktop(int width, int height) {
  TBitmap desktop(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      desktop.SetPixel(x, y,
                       RGB(std::uint8_t(x * 7 + 1), std::uint8_t(y * 5 + 1), std::uint8_t(x ^ y)));
  return desktop;
}

TColor Inverted(TColor c) { return c ^ 0xFFFFFF; }

// What viewport pixel (vx, vy) must show, worked out from the geometry alone.
TColor ExpectedViewportPixel(const TBitmap& desktop, const TZoomGeometry& g, int sx, int sy,
                             bool crossHair, int vx, int vy) {
  const int zx = vx + g.ZoomOffset, zy = vy + g.ZoomOffset;
  const int x = sx - g.HalfSpan + zx / g.Magnification;
  const int y = sy - g.HalfSpan + zy / g.Magnification;
  TColor c = (x < 0 || y < 0 || x >= desktop.Width() || y >= desktop.Height())
                 ? clBlack
                 : desktop.Pixel(x, y);
  if (crossHair) {
    const bool onColumn = vx == 132 || (g.Magnification % 2 == 0 && vx == 131);
    const bool onRow = vy == 132 || (g.Magnification % 2 == 0 && vy == 131);
    const int end = g.Magnification % 2 == 0 ? 142 : 143;
    const bool inVertical = onColumn && vy >= 122 && vy < end;
    const bool inHorizontal = onRow && vx >= 122 && vx < end;
    if (inVertical != inHorizontal) c = Inverted(c);
  }
  return c;
}

TEST(ZoomView, ViewportShowsTheEnlargedNeighbourhoodAtEveryFactorAndEdge) {
  const TBitmap desktop = PatternDesktop(300, 290);
  struct Position {
    const char* Name;
    int Sx, Sy;
  };
  const Position positions[] = {
      {"centre", 150, 145},
      {"top-left pixel", 0, 0},
      {"bottom-right pixel", 299, 289},
      {"left edge", 0, 100},
      {"one row above the bottom", 40, 288},
  };
  TBitmap zoom(ZoomBitmapSize, ZoomBitmapSize, TPixelFormat::pf32bit);
  for (int m = MinMagnification; m <= MaxMagnification; ++m) {
    const TZoomGeometry g = ComputeZoomGeometry(m);
    for (const Position& p : positions) {
      for (bool crossHair : {false, true}) {
        SCOPED_TRACE(testing::Message() << m << "x " << p.Name << (crossHair ? " +cross" : ""));
        // Stale pixels from an earlier render must not survive anywhere.
        zoom.Canvas().Brush.Color = RGB(1, 2, 3);
        zoom.Canvas().FillRect(Rect(0, 0, ZoomBitmapSize, ZoomBitmapSize));
        RenderZoomView(zoom, desktop, g, p.Sx, p.Sy, crossHair);
        int wrong = 0;
        for (int vy = 0; vy < ViewportSize && wrong < 3; ++vy)
          for (int vx = 0; vx < ViewportSize && wrong < 3; ++vx) {
            const TColor want = ExpectedViewportPixel(desktop, g, p.Sx, p.Sy, crossHair, vx, vy);
            const TColor got = zoom.Pixel(vx + g.ZoomOffset, vy + g.ZoomOffset);
            if (got != want) {
              ++wrong;
              ADD_FAILURE() << "viewport (" << vx << "," << vy << ") " << std::hex << got
                            << " want " << want;
            }
          }
      }
    }
  }
}

TEST(ZoomView, LeftmostColumnAtFiveTimesBlacksTheFirst130Columns) {
  TBitmap desktop(100, 100, TPixelFormat::pf32bit);
  desktop.Canvas().Brush.Color = clWhite;
  desktop.Canvas().FillRect(Rect(0, 0, 100, 100));
  TBitmap zoom(ZoomBitmapSize, ZoomBitmapSize, TPixelFormat::pf32bit);
  RenderZoomView(zoom, desktop, ComputeZoomGeometry(5), 0, 50, false);
  EXPECT_EQ(zoom.Pixel(129, 100), clBlack);
  EXPECT_EQ(zoom.Pixel(130, 100), clWhite);  // the cursor pixel's block starts here
}

TEST(ZoomView, CopyHoldsExactlyTheViewport) {
  const TBitmap desktop = PatternDesktop(300, 290);
  const TZoomGeometry g = ComputeZoomGeometry(9);  // offset 7
  TBitmap zoom(ZoomBitmapSize, ZoomBitmapSize);
  RenderZoomView(zoom, desktop, g, 150, 145, false);
  TBitmap view;
  CopyViewport(view, zoom, g);
  ASSERT_EQ(view.Width(), 264);
  ASSERT_EQ(view.Height(), 264);
  for (int v : {0, 131, 263}) {
    EXPECT_EQ(view.Pixel(v, v), zoom.Pixel(v + 7, v + 7));
    EXPECT_EQ(view.Pixel(263 - v, v), zoom.Pixel(263 - v + 7, v + 7));
  }
}

}  // namespace
