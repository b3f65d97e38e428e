// The mouse and cursor services and DrawIconEx-style cursor drawing.

#include <gtest/gtest.h>

#include "gfx/Canvas.h"
#include "platform/sim/SimDesktop.h"

namespace {

TEST(SimCursor, CursorInfoReportsPositionAndShowingFlag) {
  TSimDesktop sim;
  sim.Mouse.SetPosition({-5, 7});
  TCursorInfo info;
  ASSERT_TRUE(sim.Platform().Cursor.QueryCursorInfo(info));
  EXPECT_EQ(info.flags, 1u);
  EXPECT_EQ(info.ptScreenPos, (TPoint{-5, 7}));
  EXPECT_EQ(sim.Platform().Mouse.CursorPos(), (TPoint{-5, 7}));

  sim.Mouse.CursorFlags = 0;
  ASSERT_TRUE(sim.Platform().Cursor.QueryCursorInfo(info));
  EXPECT_EQ(info.flags, 0u);

  sim.Mouse.CursorInfoAvailable = false;
  EXPECT_FALSE(sim.Platform().Cursor.QueryCursorInfo(info));
}

TEST(SimCursor, IconInfoGivesHotSpotOrFails) {
  TSimDesktop sim;
  sim.Mouse.SetCursorImage(TSimMouse::MonochromeCursor({"#"}, 4, 9));
  TCursorInfo info;
  ASSERT_TRUE(sim.Mouse.QueryCursorInfo(info));
  TCursorImage image;
  ASSERT_TRUE(sim.Mouse.CopyCursorImage(info.hCursor, image));
  EXPECT_EQ(image.xHotspot, 4);
  EXPECT_EQ(image.yHotspot, 9);
  sim.Mouse.FailIconInfo = true;
  EXPECT_FALSE(sim.Mouse.CopyCursorImage(info.hCursor, image));
}

TEST(DrawCursorImage, MonochromeMaskKeepsBlackensWhitensAndInverts) {
  // '.' keeps, '#' black, 'o' white, 'x' inverts the background.
  const TCursorImage cursor = TSimMouse::MonochromeCursor({".#ox"}, 0, 0);
  TBitmap target(4, 1, TPixelFormat::pf24bit);
  for (int x = 0; x < 4; ++x) target.SetPixel(x, 0, RGB(10, 100, 200));
  DrawCursorImage(target, 0, 0, cursor);
  EXPECT_EQ(target.Pixel(0, 0), RGB(10, 100, 200));
  EXPECT_EQ(target.Pixel(1, 0), clBlack);
  EXPECT_EQ(target.Pixel(2, 0), clWhite);
  EXPECT_EQ(target.Pixel(3, 0), RGB(245, 155, 55));
}

TEST(DrawCursorImage, ClipsAtEveryEdge) {
  const TCursorImage cursor = TSimMouse::MonochromeCursor({"##", "##"}, 0, 0);
  struct Case {
    const char* name;
    int x, y;
    int blackPixels;
  } cases[] = {{"inside", 1, 1, 4}, {"left", -1, 0, 2}, {"top", 0, -1, 2},
               {"right", 2, 0, 2},  {"bottom", 0, 2, 2}, {"outside", 5, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap target(3, 3, TPixelFormat::pf24bit);
    target.Canvas().Brush.Color = clWhite;
    target.Canvas().FillRect(Rect(0, 0, 3, 3));
    DrawCursorImage(target, c.x, c.y, cursor);
    int black = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) black += target.Pixel(x, y) == clBlack;
    EXPECT_EQ(black, c.blackPixels);
  }
}

TEST(DrawCursorImage, ColourCursorWithAlphaBlends) {
  TCursorImage cursor;
  cursor.Mask = TBitmap(2, 1, TPixelFormat::pf24bit);
  cursor.Color = TBitmap(2, 1, TPixelFormat::pf32bit);
  std::uint8_t* row = cursor.Color.ScanLine(0);
  // Pixel 0: opaque red; pixel 1: white at alpha 128.
  row[0] = 0, row[1] = 0, row[2] = 255, row[3] = 255;
  row[4] = 255, row[5] = 255, row[6] = 255, row[7] = 128;
  TBitmap target(2, 1, TPixelFormat::pf24bit);
  DrawCursorImage(target, 0, 0, cursor);
  EXPECT_EQ(target.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(1, 0), RGB(128, 128, 128));
}

}  // namespace
