// The pointer and its picture as XFixes reports them.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbCursor.h"

namespace {

TEST(XcbCursorTest, PointerPositionAndPictureWithItsHotSpot) {
  TXcbConnection x;
  if (!x.Connected()) GTEST_SKIP() << "no X server";
  xcb_warp_pointer(x.Get(), XCB_NONE, x.Root(), 0, 0, 0, 0, 321, 123);
  std::free(xcb_get_input_focus_reply(x.Get(), xcb_get_input_focus(x.Get()), nullptr));

  EXPECT_EQ(TXcbMouse(x).CursorPos(), (TPoint{321, 123}));
  TXcbCursorSource source(x);
  TCursorInfo info;
  ASSERT_TRUE(source.QueryCursorInfo(info));
  EXPECT_EQ(info.flags, 1u);
  EXPECT_NE(info.hCursor, 0u);
  EXPECT_EQ(info.ptScreenPos, (TPoint{321, 123}));

  TCursorImage image;
  ASSERT_TRUE(source.CopyCursorImage(info.hCursor, image));
  ASSERT_FALSE(image.Color.Empty());
  EXPECT_EQ(image.Mask.Width(), image.Color.Width());
  EXPECT_EQ(image.Mask.Height(), image.Color.Height());
  EXPECT_GE(image.xHotspot, 0);
  EXPECT_LT(image.xHotspot, image.Color.Width());
  EXPECT_GE(image.yHotspot, 0);
  EXPECT_LT(image.yHotspot, image.Color.Height());
  // The server's cursor has drawn and see-through pixels.
  int opaque = 0, clear = 0;
  for (int y = 0; y < image.Color.Height(); ++y) {
    for (int px = 0; px < image.Color.Width(); ++px) {
      const std::uint8_t alpha = image.Color.ScanLine(y)[4 * px + 3];
      if (alpha == 255) ++opaque;
      if (alpha == 0) ++clear;
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);

  // A handle from an earlier query names a picture no longer held.
  EXPECT_FALSE(source.CopyCursorImage(info.hCursor + 1, image));
}

TEST(XcbCursorTest, PremultipliedPixelsBecomeStraightAlphaAndClearOnesKeepTheBackground) {
  // Opaque red, half-covered white (premultiplied 128), wholly clear.
  const std::uint32_t pixels[3] = {0xFFFF0000u, 0x80808080u, 0x00000000u};
  const TCursorImage image = CursorImageFromArgb(pixels, 3, 1, 2, 0);
  EXPECT_EQ(image.xHotspot, 2);
  const std::uint8_t* row = image.Color.ScanLine(0);
  EXPECT_EQ((std::array<int, 4>{row[0], row[1], row[2], row[3]}), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ((std::array<int, 4>{row[4], row[5], row[6], row[7]}), (std::array<int, 4>{255, 255, 255, 128}));
  EXPECT_EQ(row[11], 0);
  EXPECT_EQ(image.Mask.Pixel(0, 0), clBlack);
  EXPECT_EQ(image.Mask.Pixel(2, 0), clWhite);

  // Drawn: red covers, white blends half, the clear pixel leaves the target.
  TBitmap target(3, 1, TPixelFormat::pf32bit);
  for (int x = 0; x < 3; ++x) target.SetPixel(x, 0, RGB(0, 0, 200));
  DrawCursorImage(target, 0, 0, image);
  EXPECT_EQ(target.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(target.Pixel(1, 0), RGB(128, 128, 228));
  EXPECT_EQ(target.Pixel(2, 0), RGB(0, 0, 200));
}

}  // namespace
