#include <gtest/gtest.h>

#include "surface/SelectionGeometry.h"

namespace {

struct BandCase {
  const char* Name;
  int AnchorX, AnchorY, X, Y;
  TRect Expected;
};

TEST(SelectionGeometry, RubberBandHoldsAnchorAndMousePixel) {
  const BandCase cases[] = {
      {"up and left", 100, 100, 40, 60, Rect(40, 60, 101, 101)},
      {"down and right", 40, 60, 100, 100, Rect(40, 60, 101, 101)},
      {"no move is one pixel", 10, 10, 10, 10, Rect(10, 10, 11, 11)},
      {"one to the right is 2 x 1", 10, 10, 11, 10, Rect(10, 10, 12, 11)},
      {"outside the window to the left", 5, 5, -20, 30, Rect(-20, 5, 6, 31)},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RubberBandRect(c.AnchorX, c.AnchorY, c.X, c.Y), c.Expected);
  }
  EXPECT_EQ(InitialBandRect(7, 9), Rect(7, 9, 6, 8));
}

struct PopupCase {
  const char* Name;
  int X, Y, HalfWidth;
  TPoint Expected;
};

TEST(SelectionGeometry, PopupPointIsKeptOnTheScreen) {
  constexpr int W = 1920, H = 1080;
  const PopupCase cases[] = {
      {"left edge, English", 50, 200, 94, {94, 200}},
      {"left edge, German", 50, 200, 128, {128, 200}},
      {"exactly the half width", 94, 200, 94, {94, 200}},
      {"right edge, English", 1900, 200, 94, {W - 94, 200}},
      {"right edge, German", 1900, 200, 128, {W - 128, 200}},
      {"middle", 800, 200, 94, {800, 200}},
      {"bottom moves up by the menu height", 800, H - 100, 94, {800, H - 100 - 313}},
      {"exactly fits above the bottom", 800, H - 313, 94, {800, H - 313}},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ClampPopupPoint(c.X, c.Y, c.HalfWidth, W, H), c.Expected);
  }
}

TEST(SelectionGeometry, HintPanelStandsRightOfTheMenuUnlessItWouldNotFit) {
  constexpr int W = 1920;
  EXPECT_EQ(AssumedPopupMenuRect(500, 100, 94), Rect(406, 100, 594, 413));
  EXPECT_EQ(HintPanelPosition(AssumedPopupMenuRect(500, 100, 94), 200, W), (TPoint{500 + 94 + 4, 217}));
  EXPECT_EQ(HintPanelPosition(AssumedPopupMenuRect(500, 100, 128), 200, W), (TPoint{500 + 128 + 4, 217}));
  // A panel that just fits stays right; one pixel more goes left.
  const TRect menu = AssumedPopupMenuRect(1000, 0, 94);
  EXPECT_EQ(HintPanelPosition(menu, W - 1098, W).X, 1098);
  EXPECT_EQ(HintPanelPosition(menu, W - 1097, W).X, 1000 - 94 - 4 - (W - 1097));
  // A menu the platform laid out wider or lower than assumed.
  EXPECT_EQ(HintPanelPosition(Rect(380, 60, 620, 360), 200, W), (TPoint{624, 177}));
}

TEST(SelectionGeometry, HintPanelStaysClearOfTheMagnifier) {
  const TPoint screen{1920, 1080};
  const TPoint panel{200, 20};
  const TRect menu = AssumedPopupMenuRect(800, 300, 94);  // 706..894, 300..613
  const TPoint right{898, 417}, left{706 - 4 - 200, 417};
  const TPoint above{706, 300 - 4 - 20}, below{706, 613 + 4};
  struct Case {
    const char* name;
    TRect menu;
    TRect magnifier;
    TPoint expected;
  };
  const Case cases[] = {
      {"hidden magnifier", menu, TRect{}, right},
      {"magnifier elsewhere", menu, Rect(1500, 100, 1770, 400), right},
      {"magnifier right of the menu: left side", menu, Rect(900, 350, 1170, 650), left},
      {"just touching is clear", menu, Rect(1098, 350, 1368, 650), right},
      {"magnifier left of a menu at the right edge: above",
       AssumedPopupMenuRect(1826, 300, 94), Rect(1400, 350, 1730, 650),
       {1920 - 200, 276}},  // kept on the screen
      {"magnifiers both sides: above", menu, Rect(450, 400, 1150, 500), above},
      {"and above too: below", menu, Rect(450, 200, 1150, 500), below},
      {"menu at the top, both sides covered: below", AssumedPopupMenuRect(800, 0, 94),
       Rect(450, 100, 1150, 200), {706, 317}},
      {"covered everywhere: the usual place", menu, Rect(0, 0, 1920, 1080), right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HintPanelPosition(c.menu, panel, screen, c.magnifier), c.expected);
  }
}

TEST(SelectionGeometry, HintPanelBesideTheMenuTakesTheItemsLevel) {
  const TPoint screen{1920, 1080};
  const TPoint panel{200, 20};
  const TRect menu = AssumedPopupMenuRect(800, 300, 94);  // 706..894, 300..613
  EXPECT_EQ(HintPanelPosition(menu, panel, screen, TRect{}, 431), (TPoint{898, 431}));
  EXPECT_EQ(HintPanelPosition(menu, panel, screen, Rect(900, 350, 1170, 650), 431),
            (TPoint{706 - 4 - 200, 431}));
  // Above and below the menu the level does not apply.
  EXPECT_EQ(HintPanelPosition(menu, panel, screen, Rect(450, 400, 1150, 500), 431),
            (TPoint{706, 300 - 4 - 20}));
}

TEST(SelectionGeometry, GrabHintStaysInsideTheNineByNineSquare) {
  EXPECT_FALSE(LeftGrabHintSquare(104, 96, 100, 100));
  EXPECT_TRUE(LeftGrabHintSquare(105, 100, 100, 100));
  EXPECT_TRUE(LeftGrabHintSquare(100, 95, 100, 100));
}

TEST(SelectionGeometry, FallbackArrowIsTwelveByTwentyOne) {
  EXPECT_EQ(FallbackArrow().size(), 10u);
  EXPECT_EQ(FallbackArrow().front(), (TPoint{0, 0}));
  EXPECT_EQ(FallbackArrowSize(), (TPoint{12, 21}));
}

}  // namespace
