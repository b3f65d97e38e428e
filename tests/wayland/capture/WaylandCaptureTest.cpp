// The Wayland face's outputs and capture against headless sway sessions of
// the tests' own: the snapshot equals grim's reading of the same session
// pixel for pixel, in the X11 capture's layout (32-bit blue, green, red, 0,
// bottom-up rows); scaled and turned outputs; the refusal without
// screencopy; a compositor that hangs or ends during the capture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandScreen.h"
#include "support/wayland/HeadlessSway.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string Fixture(const char* name) { return std::string(FRAMLET_FIXTURES_DIR) + "/" + name; }

// grim's PPM (RGB, top row first) in the snapshot's layout.
TBitmap BitmapFromPpm(const std::vector<std::uint8_t>& bytes) {
  const std::string header(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64));
  int width = 0, height = 0, maxval = 0, length = 0;
  if (std::sscanf(header.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &length) != 3 ||
      maxval != 255) {
    ADD_FAILURE() << "not a PPM from grim";
    return TBitmap();
  }
  const std::uint8_t* pixels = bytes.data() + length + 1;
  if (bytes.size() < std::size_t(length + 1) + std::size_t(width) * std::size_t(height) * 3) {
    ADD_FAILURE() << "grim's PPM is short";
    return TBitmap();
  }
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels + std::size_t(y) * std::size_t(width) * 3;
    std::uint8_t* to = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      to[4 * x + 0] = from[3 * x + 2];
      to[4 * x + 1] = from[3 * x + 1];
      to[4 * x + 2] = from[3 * x + 0];
      to[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

TBitmap Grim(const THeadlessSway& sway, const std::string& output = {}) {
  std::vector<std::string> command = {"grim", "-t", "ppm"};
  if (!output.empty()) command.insert(command.end(), {"-o", output});
  command.push_back("-");
  const TSessionCommandResult shot = sway.Run(command);
  EXPECT_EQ(shot.Status, 0) << "grim failed";
  return BitmapFromPpm(shot.Output);
}

// `expected` lies in `snapshot` at (left, top), byte for byte.
::testing::AssertionResult SameArea(const TBitmap& snapshot, int left, int top,
                                    const TBitmap& expected) {
  if (expected.Empty()) return ::testing::AssertionFailure() << "nothing to compare";
  if (left < 0 || top < 0 || left + expected.Width() > snapshot.Width() ||
      top + expected.Height() > snapshot.Height()) {
    return ::testing::AssertionFailure()
           << expected.Width() << " x " << expected.Height() << " at " << left << "," << top
           << " does not fit a snapshot of " << snapshot.Width() << " x " << snapshot.Height();
  }
  const std::size_t bytes = std::size_t(expected.Width()) * 4;
  for (int y = 0; y < expected.Height(); ++y) {
    const std::uint8_t* got = snapshot.ScanLine(top + y) + std::size_t(left) * 4;
    const std::uint8_t* want = expected.ScanLine(y);
    if (std::memcmp(got, want, bytes) == 0) continue;
    for (int x = 0; x < expected.Width(); ++x) {
      if (std::memcmp(got + 4 * x, want + 4 * x, 4) == 0) continue;
      char text[160];
      std::snprintf(text, sizeof text,
                    "pixel %d,%d: captured %02x %02x %02x %02x, expected %02x %02x %02x %02x",
                    left + x, top + y, got[4 * x], got[4 * x + 1], got[4 * x + 2], got[4 * x + 3],
                    want[4 * x], want[4 * x + 1], want[4 * x + 2], want[4 * x + 3]);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Every pixel of the area is black (0 0 0 0).
::testing::AssertionResult Black(const TBitmap& bitmap, TRect area) {
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = area.Left; x < area.Right; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, 4);
      if (pixel != 0)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is not black";
    }
  }
  return ::testing::AssertionSuccess();
}

// The whole virtual desktop as the core takes it (UnitMain's snapshot).
TBitmap WholeDesktop(TWaylandScreen& screen, bool* copied = nullptr) {
  const std::vector<TRect> monitors = screen.MonitorRects();
  int left = 0, top = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    left = i == 0 ? monitors[i].Left : std::min(left, monitors[i].Left);
    top = i == 0 ? monitors[i].Top : std::min(top, monitors[i].Top);
  }
  TBitmap snapshot(screen.VirtualScreenWidth(), screen.VirtualScreenHeight(),
                   TPixelFormat::pfDevice);
  const bool ok =
      screen.CopyScreenRect(snapshot, 0, 0, snapshot.Width(), snapshot.Height(), left, top);
  if (copied) *copied = ok;
  return snapshot;
}

class WaylandCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDeviceFormat(TDeviceFormat{}); }
};

TEST_F(WaylandCaptureTest, TwoOutputsSideBySideEqualGrimPixelForPixel) {
  THeadlessSway sway({{.Background = Fixture("desktop-1080p.png")},
                      {.X = 1920, .Background = Fixture("photo-1080p.png")}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  EXPECT_EQ(connection.CompositorName(), "sway");
  ASSERT_EQ(connection.Outputs().size(), 2u);
  EXPECT_EQ(connection.Outputs()[0].Name, "HEADLESS-1");
  EXPECT_EQ(connection.Outputs()[1].Name, "HEADLESS-2");
  TWaylandScreen screen(connection);
  EXPECT_TRUE(screen.OffersScreencopy());
  EXPECT_EQ(screen.CaptureRefusal(), "");
  EXPECT_EQ(screen.MonitorRects(), (std::vector<TRect>{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
  EXPECT_EQ(screen.VirtualScreenWidth(), 3840);
  EXPECT_EQ(screen.VirtualScreenHeight(), 1080);
  EXPECT_EQ(screen.DisplayFormat().BitsPerPixel, 32);

  screen.StartCapture();
  std::string error;
  ASSERT_TRUE(screen.CaptureFinished(error)) << error;
  bool copied = false;
  const TBitmap snapshot = WholeDesktop(screen, &copied);
  EXPECT_TRUE(copied);
  const TBitmap grim = Grim(sway);
  ASSERT_EQ(grim.Width(), 3840);
  EXPECT_TRUE(SameArea(snapshot, 0, 0, grim));
}

TEST_F(WaylandCaptureTest, SolidColoursLandOnTheirOutputsAtANegativeOrigin) {
  THeadlessSway sway({{.X = -1920, .Background = "#ff0000"}, {.Background = "#0000ff"}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  TWaylandScreen screen(connection);
  EXPECT_EQ(screen.MonitorRects(), (std::vector<TRect>{{-1920, 0, 0, 1080}, {0, 0, 1920, 1080}}));
  std::string error;
  screen.StartCapture();
  ASSERT_TRUE(screen.CaptureFinished(error)) << error;

  // A band across the seam and past the desktop's bottom edge, in screen
  // coordinates: red left of 0, blue right of it, black below.
  TBitmap band(40, 20, TPixelFormat::pfDevice);
  EXPECT_TRUE(screen.CopyScreenRect(band, 0, 0, 40, 20, -20, 1070));
  const std::uint8_t red[4] = {0x00, 0x00, 0xFF, 0x00}, blue[4] = {0xFF, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(band.ScanLine(0) + 4 * 19, red, 4), 0);
  EXPECT_EQ(std::memcmp(band.ScanLine(9) + 4 * 20, blue, 4), 0);
  EXPECT_TRUE(Black(band, {0, 10, 40, 20}));
  // The whole desktop: the first pixel is the left output's.
  const TBitmap snapshot = WholeDesktop(screen);
  ASSERT_EQ(snapshot.Width(), 3840);
  EXPECT_EQ(snapshot.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(snapshot.Pixel(3839, 1079), RGB(0, 0, 255));
}

TEST_F(WaylandCaptureTest, ScaleTwoOutputIsCapturedAtItsFullPixelSize) {
  THeadlessSway sway(
      {{.Width = 3840, .Height = 2160, .Scale = 2, .Background = Fixture("desktop-1080p.png")},
       {.X = 1920, .Background = Fixture("photo-1080p.png")}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  ASSERT_EQ(connection.Outputs().size(), 2u);
  EXPECT_EQ(connection.Outputs()[0].Logical, (TRect{0, 0, 1920, 1080}));
  EXPECT_EQ(connection.Outputs()[0].Scale, 2);
  TWaylandScreen screen(connection);
  EXPECT_EQ(screen.MonitorRects(), (std::vector<TRect>{{0, 0, 3840, 2160}, {3840, 0, 5760, 1080}}));
  screen.StartCapture();
  std::string error;
  ASSERT_TRUE(screen.CaptureFinished(error)) << error;
  const TBitmap snapshot = WholeDesktop(screen);
  ASSERT_EQ(snapshot.Width(), 5760);
  ASSERT_EQ(snapshot.Height(), 2160);
  const TBitmap first = Grim(sway, "HEADLESS-1");
  EXPECT_EQ(first.Width(), 3840);
  EXPECT_TRUE(SameArea(snapshot, 0, 0, first));
  EXPECT_TRUE(SameArea(snapshot, 3840, 0, Grim(sway, "HEADLESS-2")));
  EXPECT_TRUE(Black(snapshot, {3840, 1080, 5760, 2160}));
}

TEST_F(WaylandCaptureTest, TurnedOutputsAreCapturedUpright) {
  // One output of each transform, side by side, each showing the photo (a
  // flip or a wrong turn shows at once); the turned ones are portrait.
  std::vector<THeadlessOutput> outputs;
  std::vector<TRect> expected;
  int x = 0;
  for (int transform = 0; transform < 8; ++transform) {
    const int width = (transform & 1) ? 240 : 320, height = (transform & 1) ? 320 : 240;
    outputs.push_back({.Width = 320,
                       .Height = 240,
                       .X = x,
                       .Transform = transform,
                       .Background = Fixture("photo-1080p.png")});
    expected.push_back({x, 0, x + width, height});
    x += width;
  }
  THeadlessSway sway(outputs);
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  TWaylandScreen screen(connection);
  EXPECT_EQ(screen.MonitorRects(), expected);
  screen.StartCapture();
  std::string error;
  ASSERT_TRUE(screen.CaptureFinished(error)) << error;
  const TBitmap snapshot = WholeDesktop(screen);
  EXPECT_TRUE(SameArea(snapshot, 0, 0, Grim(sway)));
}

TEST_F(WaylandCaptureTest, WholeDesktopCopyTakesTheSnapshotAndALaterCopyCapturesAnew) {
  THeadlessSway sway({{.Width = 640, .Height = 480, .Background = Fixture("photo-1080p.png")}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  TWaylandScreen screen(connection);
  // No StartCapture: the first copy captures.
  const TBitmap first = WholeDesktop(screen);
  const TBitmap second = WholeDesktop(screen);
  EXPECT_TRUE(SameArea(first, 0, 0, second));
  EXPECT_TRUE(SameArea(first, 0, 0, Grim(sway)));
  // A bitmap of another depth is refused, as on X11.
  TBitmap narrow(10, 10, TPixelFormat::pf24bit);
  EXPECT_FALSE(screen.CopyScreenRect(narrow, 0, 0, 10, 10, 0, 0));
}

TEST_F(WaylandCaptureTest, ScreencopyForcedOnACompositorWithoutItIsRefusedBeforeAnythingStarts) {
  if (system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "weston is not installed";
  // weston's headless backend: a compositor without wlroots' screencopy.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("framlet-weston-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const pid_t weston = fork();
  if (weston == 0) {
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    freopen("/dev/null", "w", stderr);
    execlp("weston", "weston", "--backend=headless-backend.so", "--socket=wayland-weston",
           "--width=320", "--height=240", "--idle-time=0", nullptr);
    _exit(127);
  }
  const std::string socket = (folder / "wayland-weston").string();
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < giveUp && !TWaylandConnection::DisplayAnswers(socket.c_str())) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  {
    TWaylandConnection connection(socket.c_str());
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    EXPECT_FALSE(connection.Offers(TWaylandConnection::kScreencopyInterface));
    EXPECT_TRUE(connection.Offers("wl_shm"));
    // Screencopy forced: the session bus's paths are not asked.
    TWaylandScreen screen(connection, TWaylandCapture::kTimeout, "screencopy");
    EXPECT_FALSE(screen.OffersScreencopy());
    EXPECT_STREQ(screen.MissingInterface(), "zwlr_screencopy_manager_v1");
    EXPECT_EQ(screen.CaptureRefusal(),
              "FRAMLET_CAPTURE=screencopy: the compositor \"weston\" offers no screen capture "
              "(zwlr_screencopy_manager_v1)");
    screen.StartCapture();
    std::string error;
    EXPECT_FALSE(screen.CaptureFinished(error));
    EXPECT_EQ(error, screen.CaptureRefusal());
    TBitmap target(8, 8, TPixelFormat::pfDevice);
    target.Canvas();  // any content: the failed copy makes it black
    target.SetPixel(1, 1, clWhite);
    EXPECT_FALSE(screen.CopyScreenRect(target, 0, 0, 8, 8, 0, 0));
    EXPECT_EQ(target.Pixel(1, 1), clBlack);
  }
  kill(weston, SIGTERM);
  waitpid(weston, nullptr, 0);
  std::filesystem::remove_all(folder);
}

TEST_F(WaylandCaptureTest, ACompositorKilledDuringTheCaptureIsAnErrorNotAHang) {
  THeadlessSway sway({{.Width = 640, .Height = 480}, {.Width = 640, .Height = 480, .X = 640}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  TWaylandScreen screen(connection);
  // Frozen, the compositor takes the requests and answers none; then it dies.
  sway.Signal(SIGSTOP);
  const Clock::time_point start = Clock::now();
  screen.StartCapture();
  std::this_thread::sleep_for(milliseconds(100));
  sway.Signal(SIGKILL);
  std::string error;
  EXPECT_FALSE(screen.CaptureFinished(error));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_NE(error.find("closed the connection"), std::string::npos) << error;
  EXPECT_NE(error.find("HEADLESS-1"), std::string::npos) << error;
  bool copied = true;
  const TBitmap snapshot = WholeDesktop(screen, &copied);
  EXPECT_FALSE(copied);
  EXPECT_TRUE(Black(snapshot, {0, 0, snapshot.Width(), snapshot.Height()}));
}

TEST_F(WaylandCaptureTest, AHungCompositorTimesOut) {
  THeadlessSway sway({{.Width = 640, .Height = 480}});
  ASSERT_TRUE(sway.Running()) << sway.Error();
  sway.Export();
  TWaylandConnection connection;
  ASSERT_TRUE(connection.Connected()) << connection.Error();
  TWaylandScreen screen(connection, milliseconds(300));
  sway.Signal(SIGSTOP);
  const Clock::time_point start = Clock::now();
  screen.StartCapture();
  std::string error;
  EXPECT_FALSE(screen.CaptureFinished(error));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(error, "the compositor did not deliver output \"HEADLESS-1\" within 300 ms");
  // A connection to it does not hang either.
  const std::string socket = sway.RuntimeDir() + "/" + sway.Display();
  EXPECT_FALSE(TWaylandConnection::DisplayAnswers(socket.c_str(), milliseconds(200)));
  TWaylandConnection late(socket.c_str(), milliseconds(200));
  EXPECT_FALSE(late.Connected());
  EXPECT_NE(late.Error().find("did not answer"), std::string::npos) << late.Error();
  sway.Signal(SIGCONT);
  EXPECT_TRUE(TWaylandConnection::DisplayAnswers(socket.c_str()));
}

TEST_F(WaylandCaptureTest, DisplayAnswersOnlyWhereACompositorListens) {
  EXPECT_FALSE(TWaylandConnection::DisplayAnswers("/nonexistent/wayland-framlet"));
  TWaylandConnection none("/nonexistent/wayland-framlet");
  EXPECT_FALSE(none.Connected());
  EXPECT_NE(none.Error().find("no Wayland compositor answers"), std::string::npos) << none.Error();
}

}  // namespace
