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

TEST(MagnifierLabels, DragShowsSizeAndRewritesADeltaOnlyWhenItsCoordinateMoved) {
  const TBitmap desktop(400, 400, TPixelFormat::pf32bit);
  TMagnifierLabels labels;
  auto refreshAt = [&](int x, int y) {
    TLabelInput in = At(x, y);
    in.Selecting = true;
    in.PressScreenX = 100;
    in.PressScreenY = 100;
    for (int render = 0; render < 6; ++render) labels.OnRender(in, desktop);
  };
  refreshAt(150, 120);
  EXPECT_FALSE(labels.Texts().ColourShown);
  EXPECT_EQ(labels.Texts().DeltaX, "deltaX=51");
  EXPECT_EQ(labels.Texts().DeltaY, "deltaY=21");
  // A drag starting anew at the same x: deltaX keeps its text.
  labels.Texts().DeltaX = "deltaX=1";
  refreshAt(150, 60);
  EXPECT_EQ(labels.Texts().DeltaX, "deltaX=1");
  EXPECT_EQ(labels.Texts().DeltaY, "deltaY=41");
  // Leaving the drag brings the colour labels back.
  for (int render = 0; render < 6; ++render) labels.OnRender(At(150, 60), desktop);
  EXPECT_TRUE(labels.Texts().ColourShown);
}

}  // namespace
