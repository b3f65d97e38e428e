// Capture and monitors against a root window whose pixels the test painted.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbScreen.h"

namespace {

constexpr TColor kUntouched = RGB(255, 0, 0);

// An asymmetric colour for every root pixel, so flips, shifts and swapped
// channels all show.
// `seed` gives each painting of the root its own colours.
TColor PatternAt(int x, int y, int seed = 0) {
  return RGB(std::uint8_t(x * 7 + y * 13 + seed), std::uint8_t((x * 3) ^ y), std::uint8_t(y * 5 + x));
}

class XcbScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Connected()) GTEST_SKIP() << "no X server";
    if (x_.Screen()->root_depth != 24) GTEST_SKIP() << "the pattern is written for depth 24";
    PaintRootPattern();
  }

  void PaintRootPattern(int seed = 0) {
    xcb_connection_t* connection = x_.Get();
    const int width = x_.Screen()->width_in_pixels;
    const int height = x_.Screen()->height_in_pixels;
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, x_.Root(), 0, nullptr);
    constexpr int kRows = 64;  // per request, well inside the request size limit
    std::vector<std::uint32_t> pixels(std::size_t(width) * kRows);
    for (int top = 0; top < height; top += kRows) {
      const int rows = std::min(kRows, height - top);
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
          const TColor color = PatternAt(x, top + y, seed);
          pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
              (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8) |
              GetBValue(color);
        }
      }
      xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, x_.Root(), gc, std::uint16_t(width),
                    std::uint16_t(rows), 0, std::int16_t(top), 0, 24,
                    std::uint32_t(std::size_t(width) * std::size_t(rows) * 4),
                    reinterpret_cast<const std::uint8_t*>(pixels.data()));
    }
    xcb_free_gc(connection, gc);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  // Every pixel of a capture of the whole root against the pattern, and its
  // fourth byte zero; stops after a few wrong ones.
  void ExpectWholeRoot(const TBitmap& snapshot, int seed) {
    int wrong = 0;
    for (int y = 0; y < snapshot.Height() && wrong < 5; ++y) {
      const std::uint8_t* row = snapshot.ScanLine(y);
      for (int x = 0; x < snapshot.Width() && wrong < 5; ++x) {
        if (snapshot.Pixel(x, y) != PatternAt(x, y, seed) || row[4 * x + 3] != 0) {
          ADD_FAILURE() << "pixel " << x << "," << y;
          ++wrong;
        }
      }
    }
  }

  TXcbConnection x_;
};

TEST_F(XcbScreenTest, WholeRootIsCapturedPixelForPixelWithAZeroFourthByte) {
  TXcbScreen screen(x_);
  ASSERT_EQ(screen.DisplayFormat().BitsPerPixel, 32);
  const int width = screen.VirtualScreenWidth();
  const int height = screen.VirtualScreenHeight();
  TBitmap snapshot(width, height, TPixelFormat::pf32bit);
  ASSERT_TRUE(screen.CopyScreenRect(snapshot, 0, 0, width, height, 0, 0));
  ExpectWholeRoot(snapshot, 0);
}

// A capture made ready ahead hands its memory to a whole snapshot of its
// size only, also after a capture of a part; the shared buffers serve every
// later capture, which must show the root as it is then, not what an
// earlier capture left in them.
TEST_F(XcbScreenTest, PreparedAndRepeatedCapturesShowTheRootAsItIsThen) {
  struct Case {
    const char* name;
    bool prepare;
    int widthLess;  // the snapshot this much narrower than the prepared one
  };
  const Case cases[] = {
      {"not prepared", false, 0},
      {"prepared for the snapshot's size", true, 0},
      {"prepared for another size", true, 1},
  };
  constexpr int kPartSize = 20;
  int seed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXcbScreen screen(x_);
    if (c.prepare) screen.PrepareCapture();
    const int width = screen.VirtualScreenWidth() - c.widthLess;
    const int height = screen.VirtualScreenHeight();
    // A part first: it neither takes nor spoils what was prepared.
    TBitmap part(kPartSize, kPartSize, TPixelFormat::pfDevice);
    ASSERT_TRUE(screen.CopyScreenRect(part, 0, 0, kPartSize, kPartSize, 0, 0));
    EXPECT_EQ(part.Pixel(kPartSize - 1, kPartSize - 1), PatternAt(kPartSize - 1, kPartSize - 1, seed));
    for (int capture = 0; capture < 2; ++capture) {
      PaintRootPattern(++seed);
      TBitmap snapshot(width, height, TPixelFormat::pfDevice);
      ASSERT_TRUE(screen.CopyScreenRect(snapshot, 0, 0, width, height, 0, 0));
      ExpectWholeRoot(snapshot, seed);
    }
  }
}

TEST_F(XcbScreenTest, PartsLandAtTheirPlaceAndOutsideTheRootIsBlack) {
  TXcbScreen screen(x_);
  const int rootWidth = x_.Screen()->width_in_pixels;
  struct Case {
    const char* name;
    int destX, destY, width, height, screenX, screenY;
  };
  const Case cases[] = {
      {"odd part at an offset", 3, 2, 101, 37, 17, 29},
      {"reaching past the right edge", 0, 0, 50, 10, rootWidth - 20, 5},
      {"reaching above the top", 5, 0, 20, 30, 40, -12},
      {"destination partly outside the target", -4, -3, 60, 60, 100, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap target(70, 50, TPixelFormat::pf32bit);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 70; ++x) target.SetPixel(x, y, kUntouched);
    ASSERT_TRUE(screen.CopyScreenRect(target, c.destX, c.destY, c.width, c.height, c.screenX, c.screenY));
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 70; ++x) {
        const bool inside = x >= c.destX && x < c.destX + c.width && y >= c.destY && y < c.destY + c.height;
        const int sx = c.screenX + x - c.destX;
        const int sy = c.screenY + y - c.destY;
        const bool onRoot = sx >= 0 && sy >= 0 && sx < rootWidth && sy < x_.Screen()->height_in_pixels;
        TColor expected = kUntouched;
        if (inside) expected = onRoot ? PatternAt(sx, sy) : TColor(RGB(0, 0, 0));
        ASSERT_EQ(target.Pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST_F(XcbScreenTest, MonitorsComeFromRandrAndSpanTheVirtualScreen) {
  TXcbScreen screen(x_);
  const std::vector<TRect> before = screen.MonitorRects();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(screen.VirtualScreenWidth(), x_.Screen()->width_in_pixels);
  EXPECT_EQ(screen.VirtualScreenHeight(), x_.Screen()->height_in_pixels);

  // Two monitors of the user's own making, the left one narrower, the right
  // one shorter.
  if (std::system("xrandr --setmonitor FRAMLET-LEFT 1280/300x1024/240+0+0 none && "
                  "xrandr --setmonitor FRAMLET-RIGHT 640/150x480/120+1280+0 none") != 0) {
    GTEST_SKIP() << "xrandr cannot add monitors here";
  }
  const std::vector<TRect> rects = screen.MonitorRects();
  std::string listed;
  for (const TRect& rect : rects) {
    listed += std::to_string(rect.Left) + "," + std::to_string(rect.Top) + " " + std::to_string(rect.Width()) +
              "x" + std::to_string(rect.Height()) + "; ";
  }
  for (const TRect expected : {TRect{0, 0, 1280, 1024}, TRect{1280, 0, 1920, 480}}) {
    EXPECT_NE(std::find(rects.begin(), rects.end(), expected), rects.end())
        << expected.Left << "," << expected.Top << " among " << listed;
  }
  EXPECT_EQ(screen.VirtualScreenWidth(), 1920);
  std::system("xrandr --delmonitor FRAMLET-LEFT; xrandr --delmonitor FRAMLET-RIGHT");
}

}  // namespace
