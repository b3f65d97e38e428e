// A grab's release to its last file: every target against PNG alone, with
// the outputs side by side (as the program runs them) and one after another.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchProgram.h"
#include "surface/UnitMain.h"

namespace {

// Milliseconds from the release of a whole-screen drag to its end.
double TimedGrab(TBenchProgram& program) {
  TFormMain& main = program.Main();
  program.ClearPictures();
  main.ImageOnMouseDown(nullptr, TMouseButton::mbLeft, LeftHeld, 0, 0);
  main.ImageOnMouseMove(nullptr, LeftHeld, 1919, 1079);
  const auto start = std::chrono::steady_clock::now();
  main.ImageOnMouseUp(nullptr, TMouseButton::mbLeft, {}, 1919, 1079);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void SetTargets(TAppSettings& settings, bool everyTarget) {
  settings.SaveBmpFile = settings.SaveGifFile = settings.SaveJpgFile = everyTarget;
  settings.CopyToClipboard = everyTarget;
  settings.SavePngFile = true;
}

// Counters: every (all four files and the clipboard, side by side), serial
// (the same, one after another), png (PNG alone); ratio = every / png, the
// figure that counts, and serial_ratio = serial / png.
void BM_EveryTargetAgainstPngAlone(benchmark::State& state) {
  static TBenchProgram program("desktop-1080p.png");
  TSimWindowSystem& windows = program.Desktop().Windows;
  // The first grab makes the region 24-bit for good, as in the program.
  SetTargets(program.Settings(), true);
  TimedGrab(program);
  double every = 0, serial = 0, png = 0;
  for (auto _ : state) {
    SetTargets(program.Settings(), true);
    windows.JobOrder = TSimWindowSystem::TJobOrder::Threads;
    every += TimedGrab(program);
    windows.JobOrder = TSimWindowSystem::TJobOrder::AfterMeanwhile;
    serial += TimedGrab(program);
    windows.JobOrder = TSimWindowSystem::TJobOrder::Threads;
    SetTargets(program.Settings(), false);
    png += TimedGrab(program);
  }
  const double n = double(state.iterations());
  state.counters["every_ms"] = every / n;
  state.counters["serial_ms"] = serial / n;
  state.counters["png_ms"] = png / n;
  state.counters["ratio"] = every / png;
  state.counters["serial_ratio"] = serial / png;
}
BENCHMARK(BM_EveryTargetAgainstPngAlone)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
