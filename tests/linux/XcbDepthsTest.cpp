// The capture at every depth Xvfb offers: colours drawn by the server (each
// asked for as 8-bit channels) come back in the snapshot exactly, whatever
// the visual: 5-6-5 and 5-5-5 words as the server holds them, 8 bits a
// channel at depth 24, 10 bits a channel at depth 30 and an indexed
// PseudoColor visual at depth 8 converted to 8 bits a channel, as are a
// TrueColor visual of depth 8 and a DirectColor one. Each server is the
// test's own.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "linux-services/XServer.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbPixelFormat.h"
#include "platform/x11/XcbScreen.h"

namespace {

struct TColour {
  std::uint8_t Red, Green, Blue;
  bool operator==(const TColour&) const = default;
};
// Channels apart from each other (a swap shows), the ends of each range and
// values between, odd and even.
constexpr TColour kColours[] = {{0x33, 0x66, 0x99}, {255, 0, 0},  {0, 255, 0},    {0, 0, 255},
                                {1, 2, 3},          {254, 128, 7}, {255, 255, 255}, {0, 0, 0}};
constexpr int kBar = 8;

// Sets DISPLAY back when the test's own server goes.
class TDisplayKept {
 public:
  TDisplayKept() {
    if (const char* display = std::getenv("DISPLAY")) saved_ = display;
  }
  ~TDisplayKept() {
    if (saved_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

// A bar's pixel and the colour the server shows for it (as near the asked
// one as the visual can come), in 8 bits a channel.
struct TBar {
  std::uint32_t Pixel = 0;
  TColour Shown{};
};

// An X colour's 8 bits: its top ones.
std::uint8_t EightBits(std::uint16_t value) { return std::uint8_t(value >> 8); }

// Fills a bar of kBar x height pixels per colour on the root window, each in
// the pixel the server gives for that colour.
std::vector<TBar> DrawBars(const TXcbConnection& x, int height) {
  xcb_connection_t* c = x.Get();
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, x.Root(), 0, nullptr);
  std::vector<TBar> bars;
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    const TColour& colour = kColours[i];
    // Asked as programs ask: every bit copied (0xEEEE), or shifted as
    // "#ee" is read (0xEE00).
    const auto wide = [&](std::uint8_t value) {
      return std::uint16_t(i % 2 == 0 ? value * 257 : value << 8);
    };
    std::unique_ptr<xcb_alloc_color_reply_t, decltype(&std::free)> allocated(
        xcb_alloc_color_reply(c,
                              xcb_alloc_color(c, x.Screen()->default_colormap, wide(colour.Red),
                                              wide(colour.Green), wide(colour.Blue)),
                              nullptr),
        &std::free);
    if (!allocated) return {};
    bars.push_back({allocated->pixel, {EightBits(allocated->red), EightBits(allocated->green),
                                       EightBits(allocated->blue)}});
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &allocated->pixel);
    const xcb_rectangle_t bar{std::int16_t(i * kBar), 0, kBar, std::uint16_t(height)};
    xcb_poly_fill_rectangle(c, x.Root(), gc, 1, &bar);
  }
  xcb_free_gc(c, gc);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return bars;
}

TEST(XcbDepthsTest, EveryDepthsColoursReachTheSnapshotExactly) {
  struct Case {
    const char* name;
    std::vector<std::string> server;  // Xvfb's screen and options
    TXcbPixelPath path;
    int snapshotBits;
    bool holdsEightBits;  // every asked colour is shown as it was asked
  };
  const Case cases[] = {
      {"depth 8, PseudoColor", {"64x16x8"}, TXcbPixelPath::ByColormap, 32, true},
      {"depth 8, TrueColor 3-3-2", {"64x16x8", "-cc", "4"}, TXcbPixelPath::ByMasks, 32, false},
      {"depth 15", {"64x16x15"}, TXcbPixelPath::Copy16, 15, false},
      {"depth 16", {"64x16x16"}, TXcbPixelPath::Copy16, 16, false},
      {"depth 24", {"64x16x24"}, TXcbPixelPath::Copy32, 32, true},
      {"depth 24, DirectColor", {"64x16x24", "-cc", "5"}, TXcbPixelPath::ByMasks, 32, true},
      {"depth 30", {"64x16x30"}, TXcbPixelPath::ByMasks, 32, true},
  };
  const TDisplayKept kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TXvfb server(c.server);
    ASSERT_TRUE(server.Running());
    const TXcbConnection x(server.Display().c_str());
    ASSERT_TRUE(x.Connected());
    const std::vector<TBar> bars = DrawBars(x, 16);
    ASSERT_EQ(bars.size(), std::size(kColours));

    TXcbScreen screen(x);
    EXPECT_TRUE(screen.CaptureProblem().empty()) << screen.CaptureProblem();
    EXPECT_EQ(RootPixelLayout(x).Path, c.path);
    ASSERT_EQ(screen.DisplayFormat().BitsPerPixel, c.snapshotBits);
    const TPixelFormat format = c.snapshotBits == 32   ? TPixelFormat::pf32bit
                                : c.snapshotBits == 16 ? TPixelFormat::pf16bit
                                                       : TPixelFormat::pf15bit;
    TBitmap snapshot(64, 16, format);
    ASSERT_TRUE(screen.CopyScreenRect(snapshot, 0, 0, 64, 16, 0, 0));
    for (std::size_t i = 0; i < std::size(kColours); ++i) {
      SCOPED_TRACE(i);
      if (c.holdsEightBits) {
        ASSERT_EQ(bars[i].Shown, kColours[i]);
      }
      // 15-bit pixels take 16-bit words.
      const int x0 = int(i) * kBar + kBar / 2;
      const std::uint8_t* pixel = snapshot.ScanLine(5) + x0 * ((snapshot.BitsPerPixel() + 7) / 8);
      if (c.snapshotBits == 32) {
        // Blue, green, red, and a fourth byte of zero.
        EXPECT_EQ((TColour{pixel[2], pixel[1], pixel[0]}), bars[i].Shown);
        EXPECT_EQ(pixel[3], 0);
      } else {
        // The server's own word.
        EXPECT_EQ(std::uint32_t(pixel[0] | pixel[1] << 8), bars[i].Pixel);
      }
    }
  }
}

// What decides how pixels are read, from the visual and the image format
// alone, including the layouts no Xvfb offers.
TEST(XcbDepthsTest, PixelsAreCopiedConvertedOrRefusedByTheirLayout) {
  struct Case {
    const char* name;
    int depth, bitsPerPixel;
    bool mostSignificantFirst;
    std::uint8_t visualClass;
    std::uint32_t red, green, blue;
    TXcbPixelPath path;
  };
  constexpr std::uint8_t True = XCB_VISUAL_CLASS_TRUE_COLOR;
  const Case cases[] = {
      {"the server's own 32 bits", 24, 32, false, True, 0xFF0000, 0xFF00, 0xFF, TXcbPixelPath::Copy32},
      {"32 bits, depth 32", 32, 32, false, True, 0xFF0000, 0xFF00, 0xFF, TXcbPixelPath::Copy32},
      {"red and blue swapped", 24, 32, false, True, 0xFF, 0xFF00, 0xFF0000, TXcbPixelPath::ByMasks},
      {"most significant byte first", 24, 32, true, True, 0xFF0000, 0xFF00, 0xFF, TXcbPixelPath::ByMasks},
      {"24 bits a pixel", 24, 24, false, True, 0xFF0000, 0xFF00, 0xFF, TXcbPixelPath::ByMasks},
      {"5-6-5", 16, 16, false, True, 0xF800, 0x7E0, 0x1F, TXcbPixelPath::Copy16},
      {"5-5-5", 15, 16, false, True, 0x7C00, 0x3E0, 0x1F, TXcbPixelPath::Copy16},
      {"5-6-5 swapped", 16, 16, false, True, 0x1F, 0x7E0, 0xF800, TXcbPixelPath::ByMasks},
      {"GrayScale", 8, 8, false, XCB_VISUAL_CLASS_GRAY_SCALE, 0, 0, 0, TXcbPixelPath::ByColormap},
      {"StaticColor", 8, 8, false, XCB_VISUAL_CLASS_STATIC_COLOR, 0, 0, 0, TXcbPixelPath::ByColormap},
      {"4 bits a pixel", 4, 4, false, XCB_VISUAL_CLASS_PSEUDO_COLOR, 0, 0, 0, TXcbPixelPath::Unreadable},
      {"masks with gaps", 24, 32, false, True, 0xF0F000, 0xF0F, 0xF000F0, TXcbPixelPath::Unreadable},
      {"no blue", 16, 16, false, True, 0xF800, 0x7E0, 0, TXcbPixelPath::Unreadable},
      {"an indexed depth of 24", 24, 32, false, XCB_VISUAL_CLASS_PSEUDO_COLOR, 0, 0, 0,
       TXcbPixelPath::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXcbPixelLayout layout;
    layout.Depth = c.depth;
    layout.BitsPerPixel = c.bitsPerPixel;
    layout.MostSignificantFirst = c.mostSignificantFirst;
    layout.VisualClass = c.visualClass;
    layout.RedMask = c.red;
    layout.GreenMask = c.green;
    layout.BlueMask = c.blue;
    ChoosePixelPath(layout);
    EXPECT_EQ(layout.Path, c.path);
    EXPECT_EQ(layout.Problem.empty(), c.path != TXcbPixelPath::Unreadable) << layout.Problem;
  }
}

}  // namespace
