// What the clipboard costs a grab on Linux, beside a PNG encode of the same
// region (the figure the program's other targets are measured against):
//   SetBitmap  - TX11Clipboard::SetBitmap: the picture into a memory file,
//                a new keeper process started and owning the clipboard
//   PngEncode  - the PNG file of the same picture (what a paste costs the
//                keeper later, off the program's time)
// The desktop fixture as a 32-bit grab, at 1920 x 1080 and tiled to
// 7680 x 2160. Runs an Xvfb of its own.
// Run: build/release/bench/linux_services/bench_linux_services --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "gfx/Canvas.h"
#include "linux-services/XServer.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/x11/clipboard/X11Clipboard.h"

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
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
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

}  // namespace

int main(int argc, char** argv) {
  const TXvfb server;  // DISPLAY points at it while the benchmarks run
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
