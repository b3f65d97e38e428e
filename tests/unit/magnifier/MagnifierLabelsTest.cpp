#include <gtest/gtest.h>

#include "gfx/Bitmap.h"
#include "magnifier/MagnifierLabels.h"

namespace {

TLabelInput At(int x, int y) {
  TLabelInput in;
  in.ScreenX = in.DesktopX = x;
  in.ScreenY = in.DesktopY = y;
  return in;
}

TEST(MagnifierLabels, FirstRefreshComesOnTheSixthRenderThenEverySixth) {
  TBitmap desktop(10, 10, TPixelFormat::pf32bit);
  desktop.SetPixel(3, 4, RGB(10, 20, 30));
  TMagnifierLabels labels;
  std::string refreshed;
  for (int render = 1; render <= 13; ++render)
    refreshed += labels.OnRender(At(3, 4), desktop) ? '*' : '.';
  EXPECT_EQ(refreshed, ".....*.....*.");
  EXPECT_EQ(labels.Texts().X, "X=3");
  EXPECT_EQ(labels.Texts().Y, "Y=4");
  EXPECT_EQ(labels.Texts().Red, "R=10");
  EXPECT_EQ(labels.Texts().Green, "G=20");
  EXPECT_EQ(labels.Texts().Blue, "B=30");
}

TEST(MagnifierLabels, StartTextsStayUntilTheShownValueDiffers) {
  const TBitmap black(10, 10, TPixelFormat::pf32bit);
  TMagnifierLabels labels;
  for (int render = 0; render < 6; ++render) labels.OnRender(At(0, 5), black);
  // Black is the start colour and 0 the start x: neither is rewritten.
  EXPECT_EQ(labels.Texts().Red, "0");
  EXPECT_EQ(labels.Texts().X, "LabelX");
  EXPECT_EQ(labels.Texts().Y, "Y=5");
}

TEST(MagnifierLabels, DragShowsThisDragsSizeFromItsFirstRefresh) {
  const TBitmap desktop(800, 800, TPixelFormat::pf32bit);
  TMagnifierLabels labels;
  auto refreshAt = [&](int pressX, int pressY, int x, int y) {
    TLabelInput in = At(x, y);
    in.Selecting = true;
    in.PressScreenX = pressX;
    in.PressScreenY = pressY;
    for (int render = 0; render < 6; ++render) labels.OnRender(in, desktop);
  };
  struct Case {
    const char* name;
    int pressX, pressY, x, y;
    const char* deltaX;
    const char* deltaY;
  };
  // One after the other, each a new drag read at its first refresh.
  const Case cases[] = {
      {"down and right", 100, 100, 459, 319, "deltaX=360", "deltaY=220"},
      {"pressed where the last ended, straight down", 459, 319, 459, 419, "deltaX=1", "deltaY=101"},
      {"pressed at the same spot, straight right", 459, 319, 559, 319, "deltaX=101", "deltaY=1"},
      {"up and left, mouse where it was", 600, 400, 559, 319, "deltaX=42", "deltaY=82"},
      {"same size as before", 518, 238, 559, 319, "deltaX=42", "deltaY=82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Between drags the mouse rests, with the colour shown.
    for (int render = 0; render < 6; ++render) labels.OnRender(At(c.pressX, c.pressY), desktop);
    EXPECT_TRUE(labels.Texts().ColourShown);
    refreshAt(c.pressX, c.pressY, c.x, c.y);
    EXPECT_FALSE(labels.Texts().ColourShown);
    EXPECT_EQ(labels.Texts().DeltaX, c.deltaX);
    EXPECT_EQ(labels.Texts().DeltaY, c.deltaY);
  }
}

}  // namespace
