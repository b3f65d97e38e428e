// The Wayland clipboard on a headless sway of each test's own: what other
// programs (wl-paste) paste from it, pixel for pixel, while and after the
// copying program runs; pastes at once, one of them stalled; the keeper's
// end once another program takes the clipboard or the compositor ends; the
// selection of other programs read back; compositors without data-control.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "ClipboardTestSupport.h"
#include "gfx/Bitmap.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/wayland/clipboard/DataControlConnection.h"
#include "platform/wayland/clipboard/SelectionReader.h"
#include "platform/wayland/clipboard/WaylandClipboard.h"
#include "support/wayland/HeadlessSway.h"

namespace {

using namespace std::chrono_literals;

const std::string kKeeper = FRAMLET_WAYLAND_CLIPBOARD_KEEPER;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class WaylandClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sway_.Running()) << sway_.Error();
    sway_.Export();
    // sway makes its seat a moment after its outputs.
    ASSERT_TRUE(WaitUntil([] { return TDataControlConnection().DataControlOffered(); }, 5s))
        << "sway offers no data-control or no seat";
  }
  void TearDown() override {
    // No keeper outlives its test (each would end with its sway anyway).
    for (pid_t pid : Keepers()) kill(pid, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return Keepers().empty(); }, 3s));
  }

  std::vector<pid_t> Keepers() const { return ProcessesOf(kKeeper, sway_.RuntimeDir()); }
  bool KeepersEnd(std::chrono::milliseconds within) const {
    return WaitUntil([&] { return Keepers().empty(); }, within);
  }
  TCommandResult Paste(const std::string& type, std::chrono::milliseconds timeout = 30s) const {
    return RunCommand({"wl-paste", "-t", type}, {}, timeout);
  }
  // Another program takes the clipboard (wl-copy serves it from a process
  // of its own; it ends with its sway).
  void Copy(const std::vector<std::uint8_t>& data, const std::string& type) const {
    ASSERT_EQ(RunCommand({"wl-copy", "-t", type}, data).Status, 0);
  }

  THeadlessSway sway_{{THeadlessOutput{.Width = 640, .Height = 480}}};
  TWaylandClipboard clipboard_{kKeeper};
};

TEST_F(WaylandClipboardTest, SwayOffersDataControl) {
  EXPECT_TRUE(clipboard_.DataControlOffered());
  EXPECT_TRUE(clipboard_.Open());
  clipboard_.Close();
}

TEST_F(WaylandClipboardTest, OtherProgramsPasteThePictureAsPngAndBmpPixelExact) {
  struct Case {
    const char* Name;
    TBitmap Picture;
  };
  const Case cases[] = {
      {"24 bits, odd width", LetterF(TPixelFormat::pf24bit)},
      {"32 bits", LetterF(TPixelFormat::pf32bit)},
      {"8 bits with colour table", LetterF(TPixelFormat::pf8bit)},
      {"16 bits", LetterF(TPixelFormat::pf16bit)},
      {"32 bits, many strips", Noise(301, 207, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(clipboard_.Open());
    ASSERT_TRUE(clipboard_.SetBitmap(c.Picture));
    clipboard_.Close();

    const TCommandResult png = Paste("image/png");
    ASSERT_EQ(png.Status, 0);
    EXPECT_EQ(PngDiffers(png.Output, c.Picture), "");
    EXPECT_EQ(png.Output, EncodeClipboardPngFast(c.Picture));

    const TCommandResult bmp = Paste("image/bmp");
    ASSERT_EQ(bmp.Status, 0);
    EXPECT_TRUE(bmp.Output == EncodeClipboardBmp(c.Picture));
    if (c.Picture.BitsPerPixel() != 16) {  // bit fields, which DecodeClipboardBmp does not read
      std::optional<TBitmap> decoded = DecodeClipboardBmp(bmp.Output);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(PixelsDiffer(c.Picture, *decoded), "");
    }

    const TCommandResult types = RunCommand({"wl-paste", "-l"});
    ASSERT_EQ(types.Status, 0);
    EXPECT_EQ(Text(types.Output), "image/png\nimage/bmp\n");
  }
  // Each copy took the selection from the keeper before, which ended: one
  // keeper serves the last picture.
  EXPECT_TRUE(WaitUntil([&] { return Keepers().size() == 1; }, 3s)) << Keepers().size();
}

TEST_F(WaylandClipboardTest, PictureOutlivesTheProgramThatCopiedItWhichEndsAtOnce) {
  const TBitmap picture = Noise(301, 207, 11);
  // The copying program, with its output on a pipe as a shell's $(...)
  // would read it: the pipe must end when the program does.
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const auto started = TClock::now();
  const pid_t program = fork();
  if (program == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    TWaylandClipboard clipboard(kKeeper);
    _exit(clipboard.Open() && clipboard.SetBitmap(picture) ? 0 : 1);
  }
  close(output[1]);
  char byte = 0;
  EXPECT_EQ(read(output[0], &byte, 1), 0) << "the pipe stayed open";
  close(output[0]);
  int status = 0;
  waitpid(program, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_LT(MillisecondsSince(started), 3000);

  // The program is gone; its keeper serves on, in a session of its own.
  ASSERT_EQ(Keepers().size(), 1u);
  const pid_t keeper = Keepers().front();
  EXPECT_EQ(getsid(keeper), keeper);
  for (int paste = 0; paste < 3; ++paste) {
    const TCommandResult png = Paste("image/png");
    ASSERT_EQ(png.Status, 0);
    EXPECT_EQ(PngDiffers(png.Output, picture), "");
  }
  const TCommandResult bmp = Paste("image/bmp");
  ASSERT_EQ(bmp.Status, 0);
  EXPECT_TRUE(bmp.Output == EncodeClipboardBmp(picture));

  // Another program takes the clipboard: the keeper ends.
  ASSERT_EQ(RunCommand({"wl-copy", "hello"}).Status, 0);
  EXPECT_TRUE(KeepersEnd(3s));
  EXPECT_EQ(Text(Paste("text/plain").Output), "hello\n");
}

TEST_F(WaylandClipboardTest, AnUnservedTypeFailsAtOnceAndTheKeeperServesOn) {
  const TBitmap picture = LetterF(TPixelFormat::pf24bit);
  ASSERT_TRUE(clipboard_.SetBitmap(picture));
  // wl-paste refuses a type the selection does not offer by itself...
  auto started = TClock::now();
  EXPECT_NE(Paste("text/plain", 5s).Status, 0);
  EXPECT_LT(MillisecondsSince(started), 2000);
  // ...so a client of ours asks the keeper for it: the pipe ends at once,
  // empty.
  TDataControlConnection connection;
  ASSERT_TRUE(connection.DataControlOffered());
  TSelectionReader selection(connection);
  ASSERT_TRUE(selection.Ready());
  EXPECT_EQ(selection.MimeTypes(), (std::vector<std::string>{"image/png", "image/bmp"}));
  started = TClock::now();
  std::optional<std::vector<std::uint8_t>> text =
      selection.Read("text/plain");  // not offered: not even asked for
  EXPECT_FALSE(text);
  const int fd = selection.Receive("text/plain");
  ASSERT_GE(fd, 0);
  std::uint8_t buffer[16];
  EXPECT_EQ(read(fd, buffer, sizeof buffer), 0);
  close(fd);
  EXPECT_LT(MillisecondsSince(started), 2000);

  const TCommandResult png = Paste("image/png");
  ASSERT_EQ(png.Status, 0);
  EXPECT_EQ(PngDiffers(png.Output, picture), "");
  std::optional<std::vector<std::uint8_t>> bmp = selection.Read("image/bmp");
  ASSERT_TRUE(bmp);
  EXPECT_TRUE(*bmp == EncodeClipboardBmp(picture));
  EXPECT_EQ(Keepers().size(), 1u);
}

TEST_F(WaylandClipboardTest, PastesAtOnceAreNotHeldUpByAStalledReaderNorIsTheTakeOver) {
  // 1500 x 1000 of noise: a 4.5 MB PNG, far more than a pipe holds.
  const TBitmap picture = Noise(1500, 1000, 3);
  ASSERT_TRUE(clipboard_.SetBitmap(picture));
  TDataControlConnection connection;
  TSelectionReader selection(connection);
  ASSERT_TRUE(selection.Ready());
  // A reader that never reads: the keeper fills its pipe and must go on.
  const int stalled = selection.Receive("image/png");
  ASSERT_GE(stalled, 0);
  const int stalledBmp = selection.Receive("image/bmp");
  ASSERT_GE(stalledBmp, 0);

  const auto started = TClock::now();
  std::vector<std::future<TCommandResult>> pastes;
  for (int i = 0; i < 6; ++i)
    pastes.push_back(std::async(std::launch::async, [&, i] {
      return Paste(i % 3 == 2 ? "image/bmp" : "image/png", 20s);
    }));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const TCommandResult result = pastes[std::size_t(i)].get();
    ASSERT_EQ(result.Status, 0);
    if (i % 3 == 2) EXPECT_TRUE(result.Output == EncodeClipboardBmp(picture));
    else EXPECT_EQ(PngDiffers(result.Output, picture), "");
  }
  EXPECT_LT(MillisecondsSince(started), 10000);

  // The take-over ends the keeper, the stalled pastes at most 2 s later.
  const auto copied = TClock::now();
  ASSERT_EQ(RunCommand({"wl-copy", "hello"}).Status, 0);
  EXPECT_TRUE(KeepersEnd(4s));
  EXPECT_LT(MillisecondsSince(copied), 4000);
  // What the stalled reader got ends short of the file: it was cut off.
  std::size_t got = 0;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (ssize_t n = 0; (n = read(stalled, buffer.data(), buffer.size())) > 0;) got += std::size_t(n);
  EXPECT_LT(got, EncodeClipboardPngFast(picture).size());
  close(stalled);
  close(stalledBmp);
}

TEST_F(WaylandClipboardTest, GetBitmapReadsWhatAnotherProgramCopied) {
  const TBitmap picture = LetterF(TPixelFormat::pf24bit);
  Copy(EncodeClipboardPng(picture), "image/png");
  std::optional<TBitmap> pasted = clipboard_.GetBitmap();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(PixelsDiffer(picture, *pasted), "");

  // Only a BMP offered: read as such.
  const TBitmap other = Noise(33, 17, 5);
  Copy(EncodeClipboardBmp(other), "image/bmp");
  pasted = clipboard_.GetBitmap();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(PixelsDiffer(other, *pasted), "");

  // A PNG type holding no PNG, text: nothing.
  Copy({'n', 'o', 'p', 'e'}, "image/png");
  EXPECT_FALSE(clipboard_.GetBitmap());
  ASSERT_EQ(RunCommand({"wl-copy", "text"}).Status, 0);
  EXPECT_FALSE(clipboard_.GetBitmap());
  // Our own keeper's picture reads back too.
  ASSERT_TRUE(clipboard_.SetBitmap(other));
  pasted = clipboard_.GetBitmap();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(PixelsDiffer(other, *pasted), "");
}

TEST_F(WaylandClipboardTest, ALargeDesktopPastesExactly) {
  const TBitmap picture = FixtureBitmap("desktop-7680x2160.png");
  ASSERT_EQ(picture.Width(), 7680);
  ASSERT_TRUE(clipboard_.SetBitmap(picture));
  const TCommandResult png = Paste("image/png");
  ASSERT_EQ(png.Status, 0);
  EXPECT_EQ(PngDiffers(png.Output, picture), "");
  const TCommandResult bmp = Paste("image/bmp");
  ASSERT_EQ(bmp.Status, 0);
  EXPECT_EQ(bmp.Output.size(), 54u + picture.ImageSize());
  EXPECT_TRUE(bmp.Output == EncodeClipboardBmp(picture));
}

TEST_F(WaylandClipboardTest, TheKeeperEndsWithTheCompositor) {
  ASSERT_TRUE(clipboard_.SetBitmap(LetterF(TPixelFormat::pf32bit)));
  ASSERT_EQ(Keepers().size(), 1u);
  sway_.Signal(SIGKILL);  // as a crash would
  EXPECT_TRUE(KeepersEnd(3s));
}

TEST_F(WaylandClipboardTest, AMissingKeeperIsAFailedCopyNotAHang) {
  const auto started = TClock::now();
  TWaylandClipboard clipboard("/nonexistent/framlet-wayland-clipboard-keeper");
  EXPECT_TRUE(clipboard.Open());
  EXPECT_FALSE(clipboard.SetBitmap(LetterF(TPixelFormat::pf24bit)));
  EXPECT_LT(MillisecondsSince(started), 2000);
  // Found neither beside the test nor in ../libexec/framlet: no path.
  EXPECT_EQ(TWaylandClipboard().KeeperPath(), "");
}

TEST(WaylandClipboardKeeperPath, BesideTheProgramElseInLibexec) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("framlet-keeper-path-" + std::to_string(getpid()));
  fs::create_directories(root / "bin");
  fs::create_directories(root / "libexec" / "framlet");
  auto makeProgram = [](const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    fs::permissions(path, fs::perms::owner_all);
  };
  const std::string program = (root / "bin" / "framlet").string();
  EXPECT_EQ(WaylandClipboardKeeperPath(program), "");
  makeProgram(root / "libexec" / "framlet" / WaylandClipboardKeeperName);
  EXPECT_EQ(WaylandClipboardKeeperPath(program),
            (root / "libexec" / "framlet" / WaylandClipboardKeeperName).string());
  makeProgram(root / "bin" / WaylandClipboardKeeperName);
  EXPECT_EQ(WaylandClipboardKeeperPath(program), (root / "bin" / WaylandClipboardKeeperName).string());
  fs::remove_all(root);
}

TEST(WaylandClipboardWithoutDataControl, NoCompositorMeansNothingStartsAndNothingHangs) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("framlet-no-wayland-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-none", 1);
  TWaylandClipboard clipboard(kKeeper);
  const auto started = TClock::now();
  EXPECT_FALSE(clipboard.DataControlOffered());
  EXPECT_FALSE(clipboard.Open());
  EXPECT_FALSE(clipboard.SetBitmap(LetterF(TPixelFormat::pf24bit)));
  EXPECT_FALSE(clipboard.GetBitmap());
  EXPECT_LT(MillisecondsSince(started), 3000);
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(kKeeper, folder.string()).empty(); }, 3s));
  std::filesystem::remove_all(folder);
}

TEST(WaylandClipboardWithoutDataControl, WestonIsToldApartAndRefusedAtOnce) {
  if (system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "weston is not installed";
  // weston's headless backend: a compositor without data-control, as
  // GNOME's mutter.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("framlet-weston-clipboard-" + std::to_string(getpid()));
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
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-weston", 1);
  const bool up = WaitUntil([] { return TDataControlConnection().Connected(); }, 10s);
  if (up) {
    TDataControlConnection connection;
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.Manager(), nullptr);
    EXPECT_FALSE(connection.DataControlOffered());
    TWaylandClipboard clipboard(kKeeper);
    const auto started = TClock::now();
    EXPECT_FALSE(clipboard.DataControlOffered());
    EXPECT_FALSE(clipboard.Open());
    EXPECT_FALSE(clipboard.SetBitmap(LetterF(TPixelFormat::pf24bit)));
    EXPECT_FALSE(clipboard.GetBitmap());
    EXPECT_LT(MillisecondsSince(started), 3000);
  }
  EXPECT_TRUE(up) << "weston did not start";
  kill(weston, SIGTERM);
  waitpid(weston, nullptr, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
