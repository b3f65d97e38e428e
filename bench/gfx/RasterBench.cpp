// The raster operations on the hot paths: the magnifier's stretch copy every
// 10 ms, the snapshot and region block copies, the rubber band.
#include <benchmark/benchmark.h>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

namespace {

TBitmap Picture(int width, int height, TPixelFormat format) {
  TBitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (std::size_t i = 0; i < bitmap.RowStride(); ++i)
      row[i] = std::uint8_t(i * 7 + std::size_t(y));
  }
  return bitmap;
}

void MagnifierStretch(benchmark::State& state) {
  const TBitmap desktop = Picture(1920, 1080, TPixelFormat::pf32bit);
  TBitmap view(264, 264, TPixelFormat::pf32bit);
  for (auto _ : state) {
    view.Canvas().CopyRect(Rect(0, 0, 264, 264), desktop, Rect(900, 500, 953, 553));
    benchmark::DoNotOptimize(view.Bits());
  }
}
BENCHMARK(MagnifierStretch)->Unit(benchmark::kMicrosecond);

void ScreenBlit(benchmark::State& state) {
  const auto format = TPixelFormat(state.range(0));
  const TBitmap desktop = Picture(1920, 1080, TPixelFormat::pf32bit);
  TBitmap copy(1920, 1080, format);
  for (auto _ : state) {
    copy.Canvas().BitBlt(0, 0, 1920, 1080, desktop, 0, 0);
    benchmark::DoNotOptimize(copy.Bits());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * 1920 * 1080 * 4);
}
BENCHMARK(ScreenBlit)
    ->Arg(int(TPixelFormat::pf32bit))
    ->Arg(int(TPixelFormat::pf24bit))
    ->Unit(benchmark::kMillisecond);

void ConvertTo24(benchmark::State& state) {
  const TBitmap desktop = Picture(1920, 1080, TPixelFormat::pf32bit);
  for (auto _ : state) {
    TBitmap copy(desktop);
    copy.SetPixelFormat(TPixelFormat::pf24bit);
    benchmark::DoNotOptimize(copy.Bits());
  }
}
BENCHMARK(ConvertTo24)->Unit(benchmark::kMillisecond);

void RubberBand(benchmark::State& state) {
  TBitmap desktop = Picture(1920, 1080, TPixelFormat::pf32bit);
  for (auto _ : state) {
    desktop.Canvas().DrawFocusRect(Rect(100, 100, 1800, 1000));
    benchmark::DoNotOptimize(desktop.Bits());
  }
}
BENCHMARK(RubberBand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
