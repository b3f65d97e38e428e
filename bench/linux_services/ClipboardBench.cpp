// What the clipboard costs a grab on Linux, beside a PNG encode of the same
// region (the figure the program's other targets are measured against):
//   SetBitmap  - TLinuxClipboard::SetBitmap: the picture into a memory file,
//                a new keeper process started and owning the clipboard
//   PngEncode  - the PNG file of the same picture (what a paste costs the
//                keeper later, off the program's time)
// The desktop fixture as a 32-bit grab, at 1920 x 1080 and tiled to
// 7680 x 2160. Runs an Xvfb of its own.
// Run: build/release/bench/linux_services/bench_linux_services --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "gfx/Canvas.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/linux/services/LinuxClipboard.h"

namespace {

TBitmap DesktopGrab(int width, int height) {
  std::ifstream file(std::string(FRAMLET_FIXTURES_DIR) + "/desktop-1080p.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  std::optional<TBitmap> fixture = DecodeClipboardPng(bytes);
  if (!fixture) std::abort();
  fixture->SetPixelFormat(TPixelFormat::pf32bit);
  TBitmap grab(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; y += fixture->Height())
    for (int x = 0; x < width; x += fixture->Width())
      grab.Canvas().CopyRect(TRect{x, y, x + fixture->Width(), y + fixture->Height()}, *fixture,
                             TRect{0, 0, fixture->Width(), fixture->Height()});
  return grab;
}

const TBitmap& Grab(int which) {
  static const TBitmap fullHd = DesktopGrab(1920, 1080);
  static const TBitmap wide = DesktopGrab(7680, 2160);
  return which == 0 ? fullHd : wide;
}

void SetBitmap(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  TLinuxClipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  for (auto _ : state) {
    if (!clipboard.SetBitmap(picture)) state.SkipWithError("the keeper did not take the clipboard");
  }
}
BENCHMARK(SetBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void PngEncode(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeClipboardPng(picture));
}
BENCHMARK(PngEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An Xvfb for the run; DISPLAY points at it.
pid_t StartXvfb() {
  int numberPipe[2];
  if (pipe(numberPipe) != 0) return -1;
  const pid_t server = fork();
  if (server == 0) {
    dup2(numberPipe[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(FRAMLET_XVFB, "Xvfb", "-displayfd", "3", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(numberPipe[1]);
  std::string number;
  char c = 0;
  pollfd descriptor{numberPipe[0], POLLIN, 0};
  while (poll(&descriptor, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(numberPipe[0]);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return server;
}

}  // namespace

int main(int argc, char** argv) {
  const pid_t server = StartXvfb();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  return 0;
}
