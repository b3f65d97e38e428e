#include <gtest/gtest.h>

#include <algorithm>

#include "magnifier/ZoomGeometry.h"

namespace {

struct GeometryRow {
  int Magnification;
  int HalfSpan;
  int SourceSpan;
  int ZoomSpan;
  int ZoomOffset;
};

// The values every magnification must give.
constexpr GeometryRow GeometryTable[] = {
    {1, 132, 265, 265, 0}, {2, 66, 133, 266, 1}, {3, 44, 89, 267, 1},  {4, 33, 67, 268, 2},
    {5, 26, 53, 265, 0},   {6, 22, 45, 270, 3},  {7, 19, 39, 273, 4},  {8, 16, 33, 264, 0},
    {9, 15, 31, 279, 7},   {10, 13, 27, 270, 3}, {11, 12, 25, 275, 5}, {12, 11, 23, 276, 6},
};

TEST(ZoomGeometry, EveryMagnificationMatchesTheTable) {
  for (const GeometryRow& row : GeometryTable) {
    SCOPED_TRACE(row.Magnification);
    const TZoomGeometry g = ComputeZoomGeometry(row.Magnification);
    EXPECT_EQ(g.HalfSpan, row.HalfSpan);
    EXPECT_EQ(g.SourceSpan, row.SourceSpan);
    EXPECT_EQ(g.ZoomSpan, row.ZoomSpan);
    EXPECT_EQ(g.ZoomOffset, row.ZoomOffset);
    EXPECT_EQ(g.CrossPos, row.ZoomOffset + 132);
    EXPECT_EQ(g.OddMagnification, row.Magnification % 2 == 1);
    EXPECT_EQ(g.HalfMagnification, row.Magnification / 2);
    // The viewport only ever shows freshly drawn pixels of the 280 bitmap.
    EXPECT_GE(g.ZoomSpan, g.ZoomOffset + ViewportSize);
    EXPECT_LE(g.ZoomSpan, ZoomBitmapSize);
    // The cursor pixel's block starts at viewport 132 - m div 2.
    EXPECT_EQ(g.HalfSpan * g.Magnification - g.ZoomOffset, 132 - g.HalfMagnification);
  }
}

TEST(ZoomGeometry, CrossHairIsTwentyLongAndTwoWideWhenEvenTwentyOneAndOneWhenOdd) {
  for (int m = MinMagnification; m <= MaxMagnification; ++m) {
    SCOPED_TRACE(m);
    const TZoomGeometry g = ComputeZoomGeometry(m);
    const std::vector<TStroke> strokes = CrossHairStrokes(g);
    const bool even = m % 2 == 0;
    ASSERT_EQ(strokes.size(), even ? 4u : 2u);
    const int length = even ? 20 : 21;
    for (const TStroke& s : strokes) {
      const bool vertical = s.FromX == s.ToX;
      EXPECT_EQ(vertical ? s.ToY - s.FromY : s.ToX - s.FromX, length);
      // In viewport coordinates every stroke starts at 122.
      EXPECT_EQ((vertical ? s.FromY : s.FromX) - g.ZoomOffset, 122);
      const int at = (vertical ? s.FromX : s.FromY) - g.ZoomOffset;
      EXPECT_TRUE(at == 132 || (even && at == 131)) << at;
    }
  }
}

struct EdgeCase {
  const char* Name;
  int Magnification;
  int Sx, Sy;
  std::vector<TRect> Expected;
};

TEST(ZoomGeometry, BlackOutCoversExactlyTheColumnsAndRowsOutsideTheDesktop) {
  constexpr int W = 1920, H = 1080;
  const EdgeCase cases[] = {
      {"leftmost column at 5x blacks 130 columns", 5, 0, 500, {Rect(0, 0, 130, 265)}},
      {"rightmost column at 5x", 5, W - 1, 500, {Rect(265 - 130, 0, 265, 265)}},
      {"top row at 3x", 3, 900, 0, {Rect(0, 0, 267, 132)}},
      {"bottom row at 12x", 12, 900, H - 1, {Rect(0, 276 - 132, 276, 276)}},
      {"top-left corner at 1x", 1, 0, 0, {Rect(0, 0, 132, 265), Rect(0, 0, 265, 132)}},
      {"bottom-right corner at 8x",
       8,
       W - 1,
       H - 1,
       {Rect(264 - 128, 0, 264, 264), Rect(0, 264 - 128, 264, 264)}},
      {"just far enough from the left edge", 5, 26, 500, {}},
      {"one column short of the left edge", 5, 25, 500, {Rect(0, 0, 5, 265)}},
      {"centre of the desktop", 7, 960, 540, {}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(BlackOutRects(ComputeZoomGeometry(c.Magnification), c.Sx, c.Sy, W, H), c.Expected);
  }
}

TEST(ZoomGeometry, DesktopNarrowerThanTheSourceSpanIsBlackOnBothSides) {
  // 100 x 100 desktop at 1x: 132 columns left of pixel 50 would be 82 outside.
  const std::vector<TRect> rects = BlackOutRects(ComputeZoomGeometry(1), 50, 50, 100, 100);
  EXPECT_EQ(rects, (std::vector<TRect>{Rect(0, 0, 82, 265), Rect(265 - 83, 0, 265, 265),
                                       Rect(0, 0, 265, 82), Rect(0, 265 - 83, 265, 265)}));
}

}  // namespace

#include "magnifier/MagnifierPlacement.h"

namespace {

TEST(MagnifierPlacement, AtLeast32PixelsStayOnTheDesktop) {
  const TRect desktop = Rect(-1280, 0, 1920, 1080);  // secondary monitor left of the primary
  struct Case {
    const char* Name;
    int Left, Top;
    TPoint Expected;
  };
  const Case cases[] = {
      {"inside stays", 100, 200, {100, 200}},
      {"far right keeps 32 pixels", 5000, 200, {1920 - 32, 200}},
      {"far left keeps 32 pixels", -5000, 200, {-1280 - 270 + 32, 200}},
      {"above the desktop is lowered to its top", 100, -50, {100, 0}},
      {"below keeps 32 pixels", 100, 4000, {100, 1080 - 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ClampMagnifierPosition(c.Left, c.Top, 270, desktop), c.Expected);
  }
  EXPECT_EQ(ClampMagnification(0), 1);
  EXPECT_EQ(ClampMagnification(20), 12);
  EXPECT_EQ(ClampMagnification(7), 7);
}

}  // namespace
