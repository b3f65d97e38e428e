// What the clipboard costs a grab on Linux, beside a PNG encode of the same
// region (the figure the program's other targets are measured against):
//   SetBitmap  - TX11Clipboard::SetBitmap: the picture into a memory file,
//                a new keeper process started and owning the clipboard
//   PngEncode  - the PNG file of the same picture, as the project's encoder
//                writes it for a file
//   PngEncodeFast - the keeper's PNG of it (made for time, on a thread per core)
// and what a paste from the keeper costs a requestor (in this process, as
// another program would read it, INCR included):
//   FirstAndLaterPaste - image/png asked the moment SetBitmap has returned
//                (the keeper is still making the file), then again once the
//                file is whole, by this process or by xclip
//   TargetsDuringFirstPaste - TARGETS asked while a first image/png paste
//                is under way
//   QtPaste    - a Qt program's paste of image/png (bench's qt-paste, with
//                Qt's own time-outs), decoded by Qt
// The desktop fixture as a 32-bit grab, at 1920 x 1080 and tiled to
// 7680 x 2160 and 15360 x 8640. Runs an Xvfb of its own.
// Run: build/release/bench/linux_services/bench_linux_services --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "gfx/Canvas.h"
#include "linux-services/XServer.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/x11/clipboard/SelectionConnection.h"
#include "platform/x11/clipboard/SelectionReader.h"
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
  if (which == 2) {
    static const TBitmap huge = DesktopGrab(15360, 8640);
    return huge;
  }
  return which == 0 ? fullHd : wide;
}

std::optional<std::vector<std::uint8_t>> PastePng(TSelectionConnection& x) {
  return ReadSelection(x, x.Atom("CLIPBOARD"), x.Atom(PngMimeType), 30000);
}

// A paste of image/png by `requestor`: 0 this process (asking within a
// millisecond), 1 xclip, a program started for it as a user's paste is.
bool Paste(int requestor, TSelectionConnection& x) {
  if (requestor == 0) return PastePng(x).has_value();
  const TCommandResult pasted = RunCommand({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"});
  return pasted.Status == 0 && !pasted.Output.empty();
}

// A new keeper of `picture`, outside the timed part of the round; false
// (the benchmark told why) when it did not take the clipboard.
bool NewKeeperUntimed(benchmark::State& state, TX11Clipboard& clipboard, const TBitmap& picture) {
  state.PauseTiming();
  const bool taken = clipboard.SetBitmap(picture);
  if (!taken) state.SkipWithError("the keeper did not take the clipboard");
  state.ResumeTiming();
  return taken;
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

// The keeper's own PNG, made for time on a thread per core.
void PngEncodeFast(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeClipboardPngFast(picture));
}
BENCHMARK(PngEncodeFast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each round: a new keeper, its first paste at once, then a later one; the
// two side by side, so that the machine's load moves both alike.
void FirstAndLaterPaste(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  const int requestor = int(state.range(1));
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  TSelectionConnection x;
  using TMs = std::chrono::duration<double, std::milli>;
  TMs first{}, later{};
  for (auto _ : state) {
    if (!NewKeeperUntimed(state, clipboard, picture)) break;
    const auto start = std::chrono::steady_clock::now();
    const bool pasted = Paste(requestor, x);
    const auto between = std::chrono::steady_clock::now();
    const bool pastedAgain = Paste(requestor, x);
    const auto end = std::chrono::steady_clock::now();
    if (!pasted || !pastedAgain) {
      state.SkipWithError("no image/png");
      break;
    }
    first += between - start;
    later += end - between;
  }
  const double rounds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["first_ms"] = first.count() / rounds;
  state.counters["later_ms"] = later.count() / rounds;
  state.counters["first/later"] = later.count() > 0 ? first.count() / later.count() : 0;
}
// Arguments: the grab (1920 x 1080, 7680 x 2160), the requestor (this
// process, xclip).
BENCHMARK(FirstAndLaterPaste)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void TargetsDuringFirstPaste(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  TSelectionConnection x;
  for (auto _ : state) {
    state.PauseTiming();
    if (!clipboard.SetBitmap(picture)) {
      state.SkipWithError("the keeper did not take the clipboard");
      break;
    }
    std::thread paste([] {
      TSelectionConnection requestor;
      PastePng(requestor);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // its request first
    state.ResumeTiming();
    const bool answered = !ReadSelectionTargets(x, x.Atom("CLIPBOARD"), 30000).empty();
    state.PauseTiming();
    paste.join();
    if (!answered) {
      state.SkipWithError("no TARGETS");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(TargetsDuringFirstPaste)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef FRAMLET_QT_PASTE
void QtPaste(benchmark::State& state) {
  const TBitmap& picture = Grab(int(state.range(0)));
  TX11Clipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
  const std::string expected =
      std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
  for (auto _ : state) {
    if (!NewKeeperUntimed(state, clipboard, picture)) break;
    const TCommandResult pasted = RunCommand({FRAMLET_QT_PASTE, "image/png"});
    const std::string said(pasted.Output.begin(), pasted.Output.end());
    if (pasted.Status != 0 || said.find(" " + expected) == std::string::npos) {
      state.SkipWithError(("Qt's paste gave " + said).c_str());
      break;
    }
  }
}
BENCHMARK(QtPaste)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

}  // namespace

int main(int argc, char** argv) {
  const TXvfb server;  // DISPLAY points at it while the benchmarks run
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
