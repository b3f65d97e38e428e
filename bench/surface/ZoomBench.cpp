// The windows' hot paths on fixture desktops: the magnifier's redraw, one
// drag step, and the delivery of a whole-screen region.

#include <benchmark/benchmark.h>

#include <functional>

#include "BenchProgram.h"
#include "codecs/gif/GifImage.h"
#include "codecs/output/BmpWriter.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "gfx/Canvas.h"
#include "magnifier/UnitMagnifier.h"
#include "platform/SafeFileWrite.h"
#include "surface/UnitMain.h"

namespace {

// RenderMagnifier as the 10 ms timer calls it, crosshair on, at each factor.
void BM_RenderMagnifier(benchmark::State& state) {
  static TBenchProgram program("desktop-1080p.png");
  TFormMagnifier& magnifier = program.Magnifier();
  magnifier.ZoomGeometry = ComputeZoomGeometry(int(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    program.Desktop().Mouse.SetPosition({900 + (step++ & 31), 500});
    magnifier.RenderMagnifier(true);
  }
}
BENCHMARK(BM_RenderMagnifier)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);

// One mouse move of a drag: erase the band, draw the new one, redraw the
// magnifier.
void BM_DragMove(benchmark::State& state) {
  static TBenchProgram program("desktop-7680x2160.png");
  TFormMain& main = program.Main();
  main.ImageOnMouseDown(nullptr, TMouseButton::mbLeft, LeftHeld, 1000, 500);
  int step = 0;
  for (auto _ : state) {
    const int x = 5000 + (step & 63), y = 1500 + ((step >> 6) & 63);
    ++step;
    program.Desktop().Mouse.SetPosition({x, y});
    main.ImageOnMouseMove(nullptr, LeftHeld, x, y);
  }
  main.ImageOnMouseUp(nullptr, TMouseButton::mbRight, LeftHeld, 0, 0);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// A whole 1920 x 1080 region to the clipboard and all four files.
void BM_ImageOnMouseUp(benchmark::State& state) {
  static TBenchProgram program("desktop-1080p.png");
  TFormMain& main = program.Main();
  for (auto _ : state) {
    state.PauseTiming();
    program.ClearPictures();
    main.ImageOnMouseDown(nullptr, TMouseButton::mbLeft, LeftHeld, 0, 0);
    main.ImageOnMouseMove(nullptr, LeftHeld, 1919, 1079);
    state.ResumeTiming();
    main.ImageOnMouseUp(nullptr, TMouseButton::mbLeft, {}, 1919, 1079);
  }
  for (const char* file : {"0001.bmp", "0001.gif", "0001.jpg", "0001.png"})
    if (!program.Desktop().Files.FileExists(std::string(TBenchProgram::PictureFolder) + file))
      state.SkipWithError("a picture file was not written");
  if (!program.Desktop().Clipboard.GetBitmap()) state.SkipWithError("nothing on the clipboard");
}
BENCHMARK(BM_ImageOnMouseUp)->Unit(benchmark::kMillisecond)->Iterations(6);

// The four encoders alone on the same region, as a grab after the first
// hands it to them (24 bits once a GIF has been written).
void BM_EncodersAlone(benchmark::State& state) {
  static TBenchProgram program("desktop-1080p.png");
  TBitmap region = program.Main().DesktopSnapshot();
  region.SetPixelFormat(TPixelFormat::pf24bit);
  TGIFImage gif;
  TJPEGImage jpeg;
  TPNGObject png;
  IFileSystem& files = program.Desktop().Files;
  const auto save = [&](const char* path, const std::function<void(TStream&)>& write) {
    WriteFileWhole(files, path, /*replaceExisting=*/true, write);
  };
  for (auto _ : state) {
    save("C:\\bench.bmp", [&](TStream& stream) { SaveBitmapToStream(region, stream); });
    SetForcedColorReduction(rmOctreeWithSystemColors);
    gif.Assign(region);
    save("C:\\bench.gif", [&](TStream& stream) { gif.SaveToStream(stream); });
    jpeg.Assign(region);
    save("C:\\bench.jpg", [&](TStream& stream) { jpeg.SaveToStream(stream); });
    png.Assign(region);
    save("C:\\bench.png", [&](TStream& stream) { png.SaveToStream(stream); });
  }
}
BENCHMARK(BM_EncodersAlone)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
