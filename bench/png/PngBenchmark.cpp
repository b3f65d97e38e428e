// Encoding the 1080p fixtures as a grab from a true-colour display:
//   PngEncode  - TPNGObject Assign + SaveToStream (what the program does)
//   PngFromRegion - SaveBitmapToStream: the same bytes, rows read from the region
//   ZlibAlone  - one deflate call over the same Sub-filtered scanlines
//   LibpngSub7 - libpng writing the same pixels at level 7 with Sub
// Run: build/release/bench/png/bench_png --benchmark_repetitions=12
//        --benchmark_enable_random_interleaving=true (side by side, medians)

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/png/PngImage.h"
#include "conformance/common/FixtureImages.h"
#include "gfx/Stream.h"

namespace {

// Counts the bytes and drops them: the figures are for encoding, not for
// growing a buffer.
class TCountingStream : public TStream {
 public:
  void WriteBuffer(const void*, std::size_t count) override { size_ += count; }
  void ReadBuffer(void*, std::size_t) override {}
  std::size_t Read(void*, std::size_t) override { return 0; }
  std::uint64_t Position() const override { return size_; }
  void SetPosition(std::uint64_t) override {}
  std::uint64_t Size() const override { return size_; }

 private:
  std::uint64_t size_ = 0;
};

const TRgbImage& Fixture(int which) {
  static const TRgbImage desktop = LoadPng(FixturePath("desktop-1080p.png"));
  static const TRgbImage photo = LoadPng(FixturePath("photo-1080p.png"));
  return which == 0 ? desktop : photo;
}

const TBitmap& FixtureBitmap(int which) {
  static const TBitmap desktop = BitmapOf(Fixture(0));
  static const TBitmap photo = BitmapOf(Fixture(1));
  return which == 0 ? desktop : photo;
}

void Label(benchmark::State& state, std::uint64_t outputBytes) {
  state.SetLabel(state.range(0) == 0 ? "desktop-1080p" : "photo-1080p");
  state.counters["bytes"] = double(outputBytes);
  const TRgbImage& image = Fixture(int(state.range(0)));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(image.Samples.size()));
}

void PngEncode(benchmark::State& state) {
  const TBitmap& bitmap = FixtureBitmap(int(state.range(0)));
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    TPNGObject png;
    png.Assign(bitmap);
    TCountingStream stream;
    png.SaveToStream(stream);
    bytes = stream.Size();
  }
  Label(state, bytes);
}

// The same bytes written straight from the region's rows (no pixel store).
void PngFromRegion(benchmark::State& state) {
  const TBitmap& bitmap = FixtureBitmap(int(state.range(0)));
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    TPNGObject png;
    TCountingStream stream;
    png.SaveBitmapToStream(bitmap, stream);
    bytes = stream.Size();
  }
  Label(state, bytes);
}

std::vector<std::uint8_t> SubScanlines(const TRgbImage& image) {
  const std::size_t length = std::size_t(image.Width) * 3;
  std::vector<std::uint8_t> out;
  out.reserve((length + 1) * std::size_t(image.Height));
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = &image.Samples[std::size_t(y) * length];
    out.push_back(1);
    for (std::size_t i = 0; i < length; ++i)
      out.push_back(std::uint8_t(row[i] - (i >= 3 ? row[i - 3] : 0)));
  }
  return out;
}

void ZlibAlone(benchmark::State& state) {
  const std::vector<std::uint8_t> scanlines = SubScanlines(Fixture(int(state.range(0))));
  std::vector<std::uint8_t> out(compressBound(uLong(scanlines.size())));
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    z_stream stream{};
    deflateInit2(&stream, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = const_cast<Bytef*>(scanlines.data());
    stream.avail_in = uInt(scanlines.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    bytes = stream.total_out;
    deflateEnd(&stream);
    benchmark::DoNotOptimize(out.data());
  }
  Label(state, bytes);
}

void CountBytes(png_structp png, png_bytep, png_size_t length) {
  *static_cast<std::uint64_t*>(png_get_io_ptr(png)) += length;
}
void NoFlush(png_structp) {}

// Plain C flow: nothing with a destructor lives between setjmp and longjmp.
std::uint64_t WriteWithLibpng(const TRgbImage& image, png_bytepp rows) {
  std::uint64_t bytes = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(png, &bytes, CountBytes, NoFlush);
  png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 7);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void LibpngSub7(benchmark::State& state) {
  const TRgbImage& image = Fixture(int(state.range(0)));
  std::vector<png_bytep> rows(std::size_t(image.Height));
  for (int y = 0; y < image.Height; ++y)
    rows[std::size_t(y)] =
        const_cast<png_bytep>(&image.Samples[std::size_t(y) * std::size_t(image.Width) * 3]);
  std::uint64_t bytes = 0;
  for (auto _ : state) bytes = WriteWithLibpng(image, rows.data());
  Label(state, bytes);
}

BENCHMARK(PngEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PngFromRegion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngSub7)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
