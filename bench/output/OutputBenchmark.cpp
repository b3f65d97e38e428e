#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "codecs/output/BmpWriter.h"
#include "codecs/output/JpegImage.h"
#include "codecs/output/LibJpeg.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Bitmap.h"
#include "platform/HostFileSystem.h"
#include "platform/SafeFileWrite.h"

namespace {

const TBitmap& Fixture(const char* name) {
  static const TBitmap desktop = BitmapOf(LoadPng(FixturePath("desktop-1080p.png")));
  static const TBitmap photo = BitmapOf(LoadPng(FixturePath("photo-1080p.png")));
  return std::string(name) == "photo" ? photo : desktop;
}

std::string ScratchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// As the program saves a picture: a temporary file, renamed when complete.
void SaveBmp(const TBitmap& region, const std::string& path) {
  WriteFileWhole(HostFileSystem(), path, /*replaceExisting=*/true,
                 [&](TStream& stream) { SaveBitmapToStream(region, stream); });
}

// A 1920 x 1080 32-bit region written to a new file, as a grab on a
// true-colour display writes it under a free number. Wall-clock time: the
// figure is bytes on their way to the disk per second.
void BM_BmpSaveToNewFile(benchmark::State& state) {
  const TBitmap& region = Fixture("desktop");
  const std::string path = ScratchFile("framlet-bench-region.bmp");
  std::int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    SaveBmp(region, path);
    state.PauseTiming();
    bytes += std::int64_t(std::filesystem::file_size(path));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::remove(path);
}
BENCHMARK(BM_BmpSaveToNewFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same region replacing an existing file of the same name.
void BM_BmpSaveReplacingFile(benchmark::State& state) {
  const TBitmap& region = Fixture("desktop");
  const std::string path = ScratchFile("framlet-bench-region.bmp");
  for (auto _ : state) {
    SaveBmp(region, path);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_BmpSaveReplacingFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegAssign(benchmark::State& state, const char* name) {
  const TBitmap& region = Fixture(name);
  TJPEGImage image;
  for (auto _ : state) {
    image.Assign(region);
    benchmark::DoNotOptimize(image.Data());
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * region.Width() * region.Height());
}
BENCHMARK_CAPTURE(BM_JpegAssign, desktop, "desktop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JpegAssign, photo, "photo")->Unit(benchmark::kMillisecond);

// libjpeg alone on the same rows with the same settings, into its own
// memory destination: what TJPEGImage adds is the difference.
void BM_LibjpegDirect(benchmark::State& state, const char* name) {
  const TBitmap& region = Fixture(name);
  for (auto _ : state) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(region.Width());
    info.image_height = JDIMENSION(region.Height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.dct_method = JDCT_FLOAT;
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < region.Height(); ++y) {
      JSAMPROW row = const_cast<JSAMPROW>(region.ScanLine(y));
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    benchmark::DoNotOptimize(size);
    std::free(out);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * region.Width() * region.Height());
}
BENCHMARK_CAPTURE(BM_LibjpegDirect, desktop, "desktop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibjpegDirect, photo, "photo")->Unit(benchmark::kMillisecond);

// A second save: the kept data written again, no compression.
void BM_JpegSaveAgain(benchmark::State& state) {
  TJPEGImage image;
  image.Assign(Fixture("photo"));
  const std::string path = ScratchFile("framlet-bench-region.jpg");
  for (auto _ : state) {
    WriteFileWhole(HostFileSystem(), path, /*replaceExisting=*/true,
                   [&](TStream& stream) { image.SaveToStream(stream); });
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_JpegSaveAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
