// wayland_clipboard_paste_timing: how long the first image/png paste after
// SetBitmap takes against a later one of the same picture, on a headless
// sway of its own, for the 1920 x 1080 and 7680 x 2160 desktop fixtures.
// Each round starts a fresh keeper (SetBitmap), pastes at once with
// wl-paste (the first), then again (the later ones); the paste of the same
// PNG bytes served by wl-copy is the peer. A paste is timed from wl-paste's
// spawn to the end of its output. Prints medians in milliseconds.
// Not run by ctest.
//
// Usage: wayland_clipboard_paste_timing [ROUNDS [LATER [DELAY_MS]]]
// (default 15 3 0); DELAY_MS waits that long after SetBitmap before the
// first paste, as a person would.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ClipboardTestSupport.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/wayland/clipboard/DataControlConnection.h"
#include "platform/wayland/clipboard/WaylandClipboard.h"
#include "support/wayland/HeadlessSway.h"

namespace {

using namespace std::chrono_literals;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One `wl-paste -t image/png`, timed from its start to the end of its
// output, read as a program would (spawned without copying this process,
// its output drained in large reads); -1 when it failed or its output was
// not `expectedSize` bytes.
double TimedPaste(std::size_t expectedSize) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const char* const argv[] = {"wl-paste", "-t", "image/png", nullptr};
  const auto started = TClock::now();
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::size_t total = 0;
  static std::vector<std::uint8_t> buffer(1 << 20);
  for (ssize_t got = 0; spawned == 0 && (got = read(out[0], buffer.data(), buffer.size())) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    total += std::size_t(got);
  }
  close(out[0]);
  int status = -1;
  if (spawned == 0) waitpid(child, &status, 0);
  const double took = MillisecondsSince(started);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && total == expectedSize
             ? took
             : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int later = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const auto delay = std::chrono::milliseconds(argc > 3 ? std::max(0, std::atoi(argv[3])) : 0);
  THeadlessSway sway({THeadlessOutput{.Width = 640, .Height = 480}});
  if (!sway.Running()) {
    std::fprintf(stderr, "sway did not start: %s\n", sway.Error().c_str());
    return 1;
  }
  sway.Export();
  if (!WaitUntil([] { return TDataControlConnection().DataControlOffered(); }, 5s)) {
    std::fprintf(stderr, "sway offers no data-control\n");
    return 1;
  }
  const std::string keeper = FRAMLET_WAYLAND_CLIPBOARD_KEEPER;
  std::printf("%-22s %9s %9s %9s %7s %9s %10s\n", "picture", "set_ms", "first_ms", "later_ms",
              "ratio", "peer_ms", "png_bytes");
  int status = 0;
  for (const char* name : {"desktop-1080p.png", "desktop-7680x2160.png"}) {
    const TBitmap picture = FixtureBitmap(name);
    const std::vector<std::uint8_t> png = EncodeClipboardPngFast(picture);
    std::vector<double> sets, firsts, laters, peers;
    for (int round = 0; round < rounds; ++round) {
      TWaylandClipboard clipboard(keeper);
      const auto started = TClock::now();
      if (!clipboard.SetBitmap(picture)) {
        std::fprintf(stderr, "SetBitmap failed\n");
        return 1;
      }
      sets.push_back(MillisecondsSince(started));
      std::this_thread::sleep_for(delay);
      firsts.push_back(TimedPaste(png.size()));
      std::vector<double> these;
      for (int i = 0; i < later; ++i) these.push_back(TimedPaste(png.size()));
      laters.push_back(Median(these));
      // The same bytes served by wl-copy (which also ends the keeper).
      RunCommand({"wl-copy", "-t", "image/png"}, png);
      peers.push_back(TimedPaste(png.size()));
    }
    for (const auto* values : {&firsts, &laters, &peers})
      if (std::find(values->begin(), values->end(), -1.0) != values->end()) {
        std::fprintf(stderr, "%s: a paste failed or came short\n", name);
        status = 1;
      }
    const double first = Median(firsts), then = Median(laters);
    std::printf("%-22s %9.1f %9.1f %9.1f %7.2f %9.1f %10zu\n", name, Median(sets), first, then,
                then > 0 ? first / then : 0, Median(peers), png.size());
  }
  for (pid_t pid : ProcessesOf(keeper, sway.RuntimeDir())) kill(pid, SIGKILL);
  return status;
}
