// Monitors, the virtual screen and capture at every display depth.

#include <gtest/gtest.h>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "platform/sim/SimDesktop.h"

namespace {

TEST(SimScreen, SecondaryMonitorLeftAndAboveGivesNegativeOrigin) {
  TSimDesktop sim;
  sim.Screen.SetMonitors({Rect(0, 0, 1920, 1080), Rect(-1280, -200, 0, 824)});
  const std::vector<TRect> monitors = sim.Platform().Screen.MonitorRects();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[1], Rect(-1280, -200, 0, 824));
  EXPECT_EQ(sim.Screen.VirtualOrigin(), (TPoint{-1280, -200}));
  EXPECT_EQ(sim.Platform().Screen.VirtualScreenWidth(), 3200);
  EXPECT_EQ(sim.Platform().Screen.VirtualScreenHeight(), 1280);
}

TEST(SimScreen, CaptureFromNegativeOriginStartsAtTheLeftMonitorsEdge) {
  TSimDesktop sim;
  sim.Screen.SetMonitors({Rect(0, 0, 4, 2), Rect(-3, 0, 0, 3)});
  sim.Screen.FillDesktop(Rect(-3, 0, 0, 3), RGB(10, 20, 30));
  sim.Screen.FillDesktop(Rect(0, 0, 4, 2), RGB(200, 100, 50));
  TBitmap snapshot(7, 3, TPixelFormat::pfDevice);
  ASSERT_TRUE(sim.Platform().Screen.CopyScreenRect(snapshot, 0, 0, 7, 3, -3, 0));
  EXPECT_EQ(snapshot.Pixel(0, 0), RGB(10, 20, 30));  // the left monitor's left edge
  EXPECT_EQ(snapshot.Pixel(3, 0), RGB(200, 100, 50));
  EXPECT_EQ(snapshot.Pixel(3, 2), clBlack);  // below the shorter primary: no monitor
  EXPECT_EQ(snapshot.Pixel(2, 2), RGB(10, 20, 30));
}

TEST(SimScreen, CaptureOutsideTheVirtualScreenIsBlackAndClipped) {
  TSimDesktop sim;
  sim.Screen.SetMonitors({Rect(0, 0, 4, 4)});
  sim.Screen.FillDesktop(Rect(0, 0, 4, 4), clWhite);
  TBitmap target(4, 4, TPixelFormat::pf32bit);
  target.Canvas().Brush.Color = RGB(1, 2, 3);
  target.Canvas().FillRect(Rect(0, 0, 4, 4));
  ASSERT_TRUE(sim.Screen.CopyScreenRect(target, 1, 1, 4, 4, -1, -1));
  EXPECT_EQ(target.Pixel(0, 0), RGB(1, 2, 3));  // not part of the destination
  EXPECT_EQ(target.Pixel(1, 1), clBlack);       // screen (-1, -1)
  EXPECT_EQ(target.Pixel(2, 2), clWhite);       // screen (0, 0)
}

TEST(SimScreen, CaptureKeepsWhatEachDisplayDepthCanShow) {
  struct Case {
    int depth;
    TColor painted;
    TColor captured;
  } cases[] = {
      {32, RGB(17, 34, 51), RGB(17, 34, 51)},
      {24, RGB(17, 34, 51), RGB(17, 34, 51)},
      {16, RGB(255, 255, 255), RGB(255, 255, 255)},
      {16, RGB(8, 4, 8), RGB(8, 4, 8)},        // on the 5-6-5 grid
      {8, RGB(255, 0, 0), RGB(255, 0, 0)},     // a palette colour
      {8, RGB(250, 2, 3), RGB(255, 0, 0)},     // nearest palette entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " bits, colour " << std::hex << c.painted);
    TSimDesktop sim;
    sim.Screen.SetDisplayDepth(c.depth);
    EXPECT_EQ(DeviceFormat().BitsPerPixel, c.depth);
    EXPECT_EQ(sim.Platform().Screen.DisplayFormat().BitsPerPixel, c.depth);
    sim.Screen.SetMonitors({Rect(0, 0, 3, 1)});
    sim.Screen.SetDesktopPixel(1, 0, c.painted);
    TBitmap snapshot(3, 1);  // the device format, as the program makes it
    EXPECT_EQ(snapshot.BitsPerPixel(), c.depth);
    ASSERT_TRUE(sim.Screen.CopyScreenRect(snapshot, 0, 0, 3, 1, 0, 0));
    EXPECT_EQ(snapshot.Pixel(1, 0), c.captured);
  }
}

TEST(SimScreen, DesktopRestoresTheDeviceFormatWhenItGoes) {
  const int before = DeviceFormat().BitsPerPixel;
  {
    TSimDesktop sim;
    sim.Screen.SetDisplayDepth(8);
    EXPECT_EQ(DeviceFormat().Palette.size(), 256u);
  }
  EXPECT_EQ(DeviceFormat().BitsPerPixel, before);
}

TEST(SimScreen, FailingCaptureReportsFailure) {
  TSimDesktop sim;
  sim.Screen.FailCapture = true;
  TBitmap snapshot(2, 2);
  EXPECT_FALSE(sim.Screen.CopyScreenRect(snapshot, 0, 0, 2, 2, 0, 0));
}

}  // namespace
