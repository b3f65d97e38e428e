// TWaylandClipboardKeeper in the test's own process, with limits short
// enough to watch: a stalled paste dropped after its limit while others go
// on, pastes beyond the limit refused at once, the loop's end at the
// take-over.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <future>

#include "ClipboardTestSupport.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/wayland/clipboard/DataControlConnection.h"
#include "platform/wayland/clipboard/SelectionReader.h"
#include "platform/wayland/clipboard/WaylandClipboardKeeper.h"
#include "support/wayland/HeadlessSway.h"

namespace {

using namespace std::chrono_literals;

// Everything the pipe gives until its end; -1 when it does not end within
// `timeout`.
long long DrainUntilEnd(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = TClock::now() + timeout;
  long long total = 0;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    pollfd descriptor{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&descriptor, 1, int(left.count())) <= 0) return -1;
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0) return -1;
    if (got == 0) return total;
    total += got;
  }
}

class WaylandKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sway_.Running()) << sway_.Error();
    sway_.Export();
    ASSERT_TRUE(WaitUntil([] { return TDataControlConnection().DataControlOffered(); }, 5s));
  }
  // Runs the keeper's loop on a thread until the take-over.
  void Serve(TWaylandClipboardKeeper& keeper) {
    ASSERT_TRUE(keeper.Connect());
    ASSERT_TRUE(keeper.TakeSelection());
    loop_ = std::async(std::launch::async, [&keeper] { keeper.Run(); });
  }
  // Another program takes the clipboard; the loop must end within `within`
  // (else the compositor goes, which ends it in any case).
  bool TakeOverEnds(std::chrono::milliseconds within) {
    if (!loop_.valid()) return false;
    RunCommand({"wl-copy", "hello"});
    const bool ended = loop_.wait_for(within) == std::future_status::ready;
    if (!ended) sway_.Signal(SIGKILL);
    loop_.wait();
    return ended;
  }

  THeadlessSway sway_{{THeadlessOutput{.Width = 640, .Height = 480}}};
  std::future<void> loop_;
};

TEST_F(WaylandKeeperTest, AStalledPasteIsDroppedAfterItsLimitWhileOthersGoOn) {
  const TBitmap picture = Noise(1500, 1000, 3);
  const std::size_t pngSize = EncodeClipboardPngFast(picture).size();
  TKeeperLimits limits;
  limits.StalledPaste = 500ms;
  TWaylandClipboardKeeper keeper(picture, limits);
  Serve(keeper);

  TDataControlConnection connection;
  TSelectionReader selection(connection);
  ASSERT_TRUE(selection.Ready());
  const int stalled = selection.Receive("image/png");
  ASSERT_GE(stalled, 0);
  const auto started = TClock::now();
  const TCommandResult png = RunCommand({"wl-paste", "-t", "image/png"});
  ASSERT_EQ(png.Status, 0);
  EXPECT_EQ(PngDiffers(png.Output, picture), "");
  EXPECT_LT(MillisecondsSince(started), 5000);

  // Past its limit the stalled paste was cut off: its pipe ends short.
  std::this_thread::sleep_for(1500ms);
  const long long got = DrainUntilEnd(stalled, 2s);
  close(stalled);
  EXPECT_GE(got, 0) << "the stalled paste's pipe did not end";
  EXPECT_LT(got, (long long)pngSize);

  EXPECT_TRUE(TakeOverEnds(3s));
  EXPECT_TRUE(keeper.TakenOver());
  EXPECT_EQ(keeper.Counts().Dropped, 1u);
  EXPECT_EQ(keeper.Counts().Served, 1u);
}

TEST_F(WaylandKeeperTest, PastesBeyondTheLimitAndUnknownTypesAreRefusedAtOnce) {
  TKeeperLimits limits;
  limits.MaxPastes = 2;
  limits.AfterTakeOver = 300ms;
  const TBitmap picture = Noise(1500, 1000, 4);
  TWaylandClipboardKeeper keeper(picture, limits);
  Serve(keeper);

  TDataControlConnection connection;
  TSelectionReader selection(connection);
  ASSERT_TRUE(selection.Ready());
  const int first = selection.Receive("image/png");
  const int second = selection.Receive("image/bmp");
  const int third = selection.Receive("image/png");
  const int unknown = selection.Receive("text/plain");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // Refused: each pipe ends at once, empty.
  EXPECT_EQ(DrainUntilEnd(third, 2s), 0);
  EXPECT_EQ(DrainUntilEnd(unknown, 2s), 0);
  close(third);
  close(unknown);
  // The two held pastes are stalled (their pipes full); after the take-over
  // they get AfterTakeOver and the keeper ends.
  const auto copied = TClock::now();
  EXPECT_TRUE(TakeOverEnds(3s));
  EXPECT_LT(MillisecondsSince(copied), 2000);
  EXPECT_EQ(keeper.Counts().Refused, 2u);
  close(first);
  close(second);
}

TEST_F(WaylandKeeperTest, APasteAskedForBeforeTheFileIsDoneGetsAllOfIt) {
  // 4000 x 3000 of noise: the PNG takes a while even on many threads, so
  // the paste starts while the strips are still coming.
  const TBitmap picture = Noise(4000, 3000, 8);
  TWaylandClipboardKeeper keeper(picture, {});
  Serve(keeper);
  const TCommandResult png = RunCommand({"wl-paste", "-t", "image/png"});
  ASSERT_EQ(png.Status, 0);
  EXPECT_EQ(PngDiffers(png.Output, picture), "");
  const TCommandResult bmp = RunCommand({"wl-paste", "-t", "image/bmp"});
  EXPECT_TRUE(bmp.Output == EncodeClipboardBmp(picture));
  EXPECT_TRUE(TakeOverEnds(3s));
  EXPECT_EQ(keeper.Counts().Served, 2u);
}

}  // namespace
