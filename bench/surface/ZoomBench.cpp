// The magnifier's redraw and one drag step, on fixture desktops.

#include <benchmark/benchmark.h>

#include "FixtureImage.h"
#include "gfx/Canvas.h"
#include "magnifier/ZoomView.h"
#include "surface/SelectionGeometry.h"

namespace {

const TBitmap& Desktop1080() {
  static const TBitmap desktop = LoadFixtureDesktop("desktop-1080p.png");
  return desktop;
}

void BM_RenderZoomView(benchmark::State& state) {
  const TBitmap& desktop = Desktop1080();
  const TZoomGeometry g = ComputeZoomGeometry(int(state.range(0)));
  TBitmap zoom(ZoomBitmapSize, ZoomBitmapSize, TPixelFormat::pf32bit);
  int step = 0;
  for (auto _ : state) {
    RenderZoomView(zoom, desktop, g, 900 + (step++ & 63), 500, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderZoomView)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
