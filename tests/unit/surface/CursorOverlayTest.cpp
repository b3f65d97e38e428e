#include <gtest/gtest.h>

#include "gfx/Canvas.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "surface/CursorOverlay.h"

namespace {

class FakeScreen : public IScreen {
 public:
  std::vector<TRect> MonitorRects() const override { return {Rect(0, 0, 64, 48)}; }
  int VirtualScreenWidth() const override { return 64; }
  int VirtualScreenHeight() const override { return 48; }
  int IconWidth() const override { return 32; }
  int IconHeight() const override { return 32; }
  TDeviceFormat DisplayFormat() const override { return {}; }
  bool CopyScreenRect(TBitmap&, int, int, int, int, int, int) override { return false; }
};

// A 4 x 4 solid red cursor with its hot spot at (1, 2).
class FakeCursor : public ICursorSource {
 public:
  bool QueryCursorInfo(TCursorInfo& info) override {
    info.flags = flags;
    info.hCursor = 7;
    info.ptScreenPos = position;
    return infoOk;
  }
  bool CopyCursorImage(std::uintptr_t, TCursorImage& image) override {
    image.xHotspot = 1;
    image.yHotspot = 2;
    image.Mask = TBitmap(4, 4, TPixelFormat::pf1bit);  // all zero: keep nothing
    image.Mask.SetPalette({QuadOf(clBlack), QuadOf(clWhite)});
    image.Color = TBitmap(4, 4, TPixelFormat::pf32bit);
    image.Color.Canvas().Brush.Color = RGB(255, 0, 0);
    image.Color.Canvas().FillRect(Rect(0, 0, 4, 4));
    return iconOk;
  }
  bool infoOk = true;
  bool iconOk = true;
  std::uint32_t flags = 1;
  TPoint position{-90, 20};
};

constexpr TColor Grey = RGB(90, 90, 90);

TBitmap GreyDesktop() {
  TBitmap desktop(64, 48, TPixelFormat::pf32bit);
  desktop.Canvas().Brush.Color = Grey;
  desktop.Canvas().FillRect(Rect(0, 0, 64, 48));
  desktop.SetPixel(10, 10, RGB(1, 2, 3));  // a pixel the overlay must give back
  return desktop;
}

TEST(CursorOverlay, RealCursorLandsWithItsHotSpotOnTheMousePixel) {
  FakeScreen screen;
  FakeCursor cursor;  // virtual origin (-100, 0): mouse at image (10, 20)
  TBitmap desktop = GreyDesktop();
  TCursorOverlay overlay;
  overlay.Prepare(desktop, cursor, screen, -100, 0, 5, 5);
  EXPECT_TRUE(overlay.CursorInfoOk);
  EXPECT_TRUE(overlay.IconInfoOk);
  EXPECT_EQ(overlay.CursorX, 9);
  EXPECT_EQ(overlay.CursorY, 18);
  EXPECT_EQ(overlay.CursorWidth, 32);  // the standard icon size, not the cursor's
  EXPECT_EQ(overlay.CursorHeight, 32);

  const TBitmap before = desktop;
  overlay.Draw(desktop);
  EXPECT_EQ(desktop.Pixel(9, 18), RGB(255, 0, 0));
  EXPECT_EQ(desktop.Pixel(12, 21), RGB(255, 0, 0));
  EXPECT_EQ(desktop.Pixel(13, 18), Grey);  // transparent part keeps the desktop
  // Off and on again, any number of times: the same two pictures.
  for (int round = 0; round < 3; ++round) {
    overlay.Restore(desktop);
    EXPECT_EQ(std::vector<std::uint8_t>(desktop.Bits(), desktop.Bits() + desktop.ImageSize()),
              std::vector<std::uint8_t>(before.Bits(), before.Bits() + before.ImageSize()));
    overlay.Draw(desktop);
    overlay.Draw(desktop);
    EXPECT_EQ(desktop.Pixel(9, 18), RGB(255, 0, 0));
  }
}

TEST(CursorOverlay, FallbackArrowWhenTheCursorCannotBeHad) {
  struct Case {
    const char* Name;
    bool InfoOk;
    std::uint32_t Flags;
    bool IconOk;
  };
  const Case cases[] = {
      {"no cursor information", false, 1, true},
      {"cursor hidden", true, 0, true},
      {"other flags count as hidden", true, 3, true},
      {"no icon information", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeScreen screen;
    FakeCursor cursor;
    cursor.infoOk = c.InfoOk;
    cursor.flags = c.Flags;
    cursor.iconOk = c.IconOk;
    TBitmap desktop = GreyDesktop();
    TCursorOverlay overlay;
    overlay.Prepare(desktop, cursor, screen, -100, 0, 5, 6);
    EXPECT_EQ(overlay.CursorX, 5);
    EXPECT_EQ(overlay.CursorY, 6);
    EXPECT_EQ(overlay.CursorWidth, 12);
    EXPECT_EQ(overlay.CursorHeight, 21);
    overlay.Draw(desktop);
    EXPECT_EQ(desktop.Pixel(5, 6), clBlack);         // the tip is outline
    EXPECT_EQ(desktop.Pixel(7, 14), clWhite);        // inside the arrow
    EXPECT_EQ(desktop.Pixel(5 + 11, 6 + 20), Grey);  // outside it, in the overlay's box
  }
}

}  // namespace
