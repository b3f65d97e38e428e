// GIF encoding of the 1920 x 1080 fixtures: the program's whole path from a
// 32-bit region (colour reduction, import, LZW stream), and its stages.
//   bench_gif --benchmark_filter=Encode

#include <benchmark/benchmark.h>

#include <string>

#include "codecs/gif/ColorReduction.h"
#include "codecs/gif/DibReader.h"
#include "codecs/gif/GifImage.h"
#include "codecs/gif/ReductionPalettes.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Bitmap.h"
#include "gfx/Stream.h"

namespace {

// A fixture as a 32-bit bitmap, as a region from a true-colour display.
TBitmap LoadFixture(const std::string& name) { return BitmapOf(LoadPng(FixturePath(name))); }

const TBitmap& Fixture(int which) {
  static const TBitmap desktop = LoadFixture("desktop-1080p.png");
  static const TBitmap photo = LoadFixture("photo-1080p.png");
  return which == 0 ? desktop : photo;
}

void NameFixture(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "desktop-1080p" : "photo-1080p");
}

void Encode(benchmark::State& state) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  for (auto _ : state) {
    state.PauseTiming();
    TBitmap region = Fixture(int(state.range(0)));
    TMemoryStream stream;
    stream.Bytes().reserve(4 << 20);
    state.ResumeTiming();
    TGIFImage gif;
    gif.Assign(region);
    gif.SaveToStream(stream);
    benchmark::DoNotOptimize(stream.Bytes().data());
  }
  NameFixture(state);
}

// The in-place conversion of the 32-bit region to 24 bits (the graphics layer's).
void ConvertTo24(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TBitmap region = Fixture(int(state.range(0)));
    state.ResumeTiming();
    region.SetPixelFormat(TPixelFormat::pf24bit);
  }
  NameFixture(state);
}

void OctreePaletteOnly(benchmark::State& state) {
  TBitmap region = Fixture(int(state.range(0)));
  TDIBReader reader(region, TPixelFormat::pf24bit);
  for (auto _ : state) benchmark::DoNotOptimize(OctreePalette(reader, 256, 8, true));
  NameFixture(state);
}

void ReduceFrom24(benchmark::State& state) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  TBitmap region = Fixture(int(state.range(0)));
  region.SetPixelFormat(TPixelFormat::pf24bit);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ReduceColors(region, rmOctreeWithSystemColors, dmNoDiffusion, 8, nullptr));
  NameFixture(state);
}

void SaveOnly(benchmark::State& state) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  TBitmap region = Fixture(int(state.range(0)));
  TGIFImage gif;
  gif.Assign(region);
  for (auto _ : state) {
    TMemoryStream stream;
    stream.Bytes().reserve(4 << 20);
    gif.SaveToStream(stream);
    benchmark::DoNotOptimize(stream.Bytes().data());
  }
  NameFixture(state);
}

}  // namespace

BENCHMARK(Encode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertTo24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OctreePaletteOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReduceFrom24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
