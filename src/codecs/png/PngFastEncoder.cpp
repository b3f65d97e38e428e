// EncodePngFast: a PNG file made in strips of rows on several threads. The
// Sub filter looks only at the row itself, so every strip is filtered on its
// own; each is deflated as raw data (level 1, a fresh window) ending on a
// byte boundary (Z_SYNC_FLUSH, the last one with Z_FINISH), so the strips
// laid end to end are one deflate stream. The zlib header goes before the
// first strip, the Adler-32 of all rows (combined from the strips') after
// the last, in an IDAT chunk of its own.
#include "codecs/png/PngFastEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "codecs/png/PngChunk.h"
#include "codecs/png/PngChunkIHDR.h"
#include "codecs/png/PngFilters.h"
#include "codecs/png/PngImage.h"
#include "codecs/png/PngPixelStore.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

constexpr int kDeflateLevel = 1;
constexpr unsigned kMaxThreads = 16;
// Strips are at most about this many bytes of filtered rows (at least one
// row), and there are about this many per thread, so the threads stay busy
// to the end and the first parts are ready early.
constexpr std::size_t kStripBytes = 1 << 20;
constexpr int kStripsPerThread = 4;
// The zlib stream's header: deflate with a 32 KiB window, the level field of
// the fastest levels, no dictionary (a multiple of 31 as a big-endian word).
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x01};

void AppendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  PutBigEndian32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

// Frames the chunk whose type code and data `out` holds from `start + 4`
// on: its length before them, its CRC-32 after.
void FrameChunk(std::vector<std::uint8_t>& out, std::size_t start) {
  const std::size_t length = out.size() - start - 8;
  if (length > std::size_t(std::numeric_limits<std::int32_t>::max()))
    throw EInvalidGraphic("A PNG chunk cannot hold more than 2^31 - 1 bytes.");
  PutBigEndian32(out.data() + start, std::uint32_t(length));
  const std::uint32_t crc = std::uint32_t(crc32_z(0, out.data() + start + 4, length + 4));
  AppendBigEndian32(out, crc);
}

std::vector<std::uint8_t> Chunk(const char (&type)[5], const std::uint8_t* data, std::size_t count) {
  std::vector<std::uint8_t> out(8 + count);
  std::memcpy(out.data() + 4, type, 4);
  std::memcpy(out.data() + 8, data, count);
  FrameChunk(out, 0);
  return out;
}

// The signature and the header of an 8-bit truecolour image.
std::vector<std::uint8_t> FileStart(int width, int height) {
  std::vector<std::uint8_t> header(13, 0);
  PutBigEndian32(header.data(), std::uint32_t(width));
  PutBigEndian32(header.data() + 4, std::uint32_t(height));
  header[8] = 8;                        // bits per sample
  header[9] = PngColourTypeTruecolour;  // compression, filter, interlace: 0
  std::vector<std::uint8_t> out(PngSignature, PngSignature + sizeof PngSignature);
  const std::vector<std::uint8_t> chunk = Chunk("IHDR", header.data(), header.size());
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

// The last image data (the Adler-32 of every filtered row) and the end.
std::vector<std::uint8_t> FileEnd(std::uint32_t adler) {
  std::uint8_t trailer[4];
  PutBigEndian32(trailer, adler);
  std::vector<std::uint8_t> out = Chunk("IDAT", trailer, sizeof trailer);
  const std::vector<std::uint8_t> end = Chunk("IEND", trailer, 0);
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

struct TStrip {
  std::vector<std::uint8_t> Chunk;  // one framed IDAT chunk
  std::uint32_t Adler = 1;          // of the strip's filtered rows
  std::size_t RowBytes = 0;         // their count
};

// One thread's deflater and row buffers, used for strip after strip.
class TStripCoder {
 public:
  explicit TStripCoder(const TPngPixelStore& store)
      : store_(store), width_(std::size_t(store.Width) * 3) {
    // Raw deflate (negative window bits): the strips share one zlib frame.
    if (deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EOutOfMemory("Not enough memory for the PNG compression.");
    raw_.resize(width_);
    row_.resize(1 + width_);
  }
  ~TStripCoder() { deflateEnd(&stream_); }
  TStripCoder(const TStripCoder&) = delete;
  TStripCoder& operator=(const TStripCoder&) = delete;

  // Rows [first, first + count) from the top; the first strip carries the
  // zlib header, the last ends the deflate stream. Each row is filtered
  // into one row's buffer and deflated from there, while it is in the cache.
  TStrip Code(int first, int count, bool firstStrip, bool lastStrip) {
    const std::size_t rowBytes = 1 + width_;
    deflateReset(&stream_);
    TStrip strip;
    strip.RowBytes = std::size_t(count) * rowBytes;
    std::size_t written = 0;
    for (int i = 0; i < count; ++i) {
      BorrowedRow(store_, first + i, raw_.data());
      row_[0] = ftSub;
      FilterRow(ftSub, raw_.data(), nullptr, width_, 3, row_.data() + 1);
      strip.Adler = std::uint32_t(adler32_z(strip.Adler, row_.data(), rowBytes));
      const int flush = i < count - 1 ? Z_NO_FLUSH : lastStrip ? Z_FINISH : Z_SYNC_FLUSH;
      Deflate(flush, written);
    }
    std::vector<std::uint8_t>& out = strip.Chunk;
    out.reserve(8 + (firstStrip ? 2 : 0) + written + 4);
    out.assign({0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    if (firstStrip) out.insert(out.end(), kZlibHeader, kZlibHeader + 2);
    out.insert(out.end(), compressed_.begin(), compressed_.begin() + std::ptrdiff_t(written));
    FrameChunk(out, 0);
    return strip;
  }

 private:
  // Deflates the row buffer into compressed_ from `written` on, which keeps
  // its pages from strip to strip (fresh memory costs its first touch) and
  // grows when deflate fills it.
  void Deflate(int flush, std::size_t& written) {
    stream_.next_in = row_.data();
    stream_.avail_in = uInt(row_.size());  // a row is below 2 GiB, as its bitmap is
    for (;;) {
      if (compressed_.size() - written < 64)
        compressed_.resize(compressed_.size() + compressed_.size() / 2 + (1 << 16));
      const std::size_t room = std::min<std::size_t>(compressed_.size() - written, 1u << 30);
      stream_.next_out = compressed_.data() + written;
      stream_.avail_out = uInt(room);
      const int code = deflate(&stream_, flush);
      written += room - stream_.avail_out;
      if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
        throw EInvalidGraphic("The PNG compression failed.");
      if (code == Z_STREAM_END) return;
      // Without the end, done once the row went in and, for a flush,
      // deflate left room in the output (so nothing of it is pending).
      if (flush != Z_FINISH && stream_.avail_in == 0 && (flush == Z_NO_FLUSH || stream_.avail_out > 0))
        return;
    }
  }

  const TPngPixelStore& store_;
  std::size_t width_;  // bytes of a scanline without its filter byte
  z_stream stream_{};
  std::vector<std::uint8_t> raw_;         // one row as red, green, blue
  std::vector<std::uint8_t> row_;         // the same filtered, with its filter byte
  std::vector<std::uint8_t> compressed_;  // the strip's deflate output
};

unsigned ThreadCount(unsigned asked) {
  if (asked == 0) asked = std::max(1u, std::thread::hardware_concurrency());
  return std::min(asked, kMaxThreads);
}

// The strips' chunks handed to `sink` in order while `workers` threads code
// them. False when the sink stopped.
bool CodeStrips(const TPngPixelStore& store, int rowsPerStrip, int stripCount, unsigned workers,
                const TPngPartSink& sink, std::uint32_t& adler) {
  auto bounds = [&](int index) {
    const int first = index * rowsPerStrip;
    return std::pair{first, std::min(rowsPerStrip, store.Height - first)};
  };
  auto combine = [&](const TStrip& strip) {
    adler = std::uint32_t(adler32_combine(adler, strip.Adler, z_off_t(strip.RowBytes)));
  };
  if (workers <= 1) {
    TStripCoder coder(store);
    for (int index = 0; index < stripCount; ++index) {
      const auto [first, count] = bounds(index);
      TStrip strip = coder.Code(first, count, index == 0, index == stripCount - 1);
      combine(strip);
      if (!sink(std::move(strip.Chunk))) return false;
    }
    return true;
  }

  std::mutex mutex;
  std::condition_variable ready;
  std::vector<std::optional<TStrip>> done(static_cast<std::size_t>(stripCount));
  std::exception_ptr failure;
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  auto work = [&] {
    try {
      TStripCoder coder(store);
      for (int index = next++; index < stripCount && !stop; index = next++) {
        const auto [first, count] = bounds(index);
        TStrip strip = coder.Code(first, count, index == 0, index == stripCount - 1);
        const std::lock_guard lock(mutex);
        done[std::size_t(index)] = std::move(strip);
        ready.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      stop = true;
      ready.notify_all();
    }
  };
  auto joinAll = [&] {
    stop = true;
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  };
  bool finished = true;
  try {
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
    for (int index = 0; index < stripCount; ++index) {
      TStrip strip;
      {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return failure || done[std::size_t(index)]; });
        if (failure) break;
        strip = std::move(*done[std::size_t(index)]);
        done[std::size_t(index)].reset();
      }
      combine(strip);
      if (!sink(std::move(strip.Chunk))) {
        finished = false;
        break;
      }
    }
  } catch (...) {
    joinAll();
    throw;
  }
  joinAll();
  if (failure) std::rethrow_exception(failure);
  return finished;
}

}  // namespace

void EncodePngFast(const TBitmap& bitmap, const TPngPartSink& sink, unsigned threads) {
  const int bits = bitmap.BitsPerPixel();
  if ((bits != 24 && bits != 32) || bitmap.Transparent || bitmap.Empty()) {
    // Indexed and 16-bit pictures (never a screen grab), a transparent
    // colour's tRNS chunk, and the empty picture's error: the project's
    // encoder, on one thread.
    TPNGObject png;
    png.SetDeflateLevel(kDeflateLevel);
    TMemoryStream stream;
    png.SaveBitmapToStream(bitmap, stream);
    sink(std::move(stream.Bytes()));
    return;
  }
  const TPngPixelStore store = BorrowPixelStore(bitmap, PngColourTypeTruecolour, 8);
  const unsigned threadCount = ThreadCount(threads);
  const std::size_t rowBytes = 1 + std::size_t(bitmap.Width()) * 3;
  const int height = bitmap.Height();
  const int target = int(threadCount) * kStripsPerThread;
  const int rowsByCount = (height + target - 1) / target;
  const int rowsBySize = int(std::max<std::size_t>(1, kStripBytes / rowBytes));
  const int rowsPerStrip = std::max(1, std::min(rowsByCount, rowsBySize));
  const int stripCount = (height + rowsPerStrip - 1) / rowsPerStrip;

  if (!sink(FileStart(bitmap.Width(), height))) return;
  std::uint32_t adler = 1;
  const unsigned workers = std::min<unsigned>(threadCount, unsigned(stripCount));
  if (!CodeStrips(store, rowsPerStrip, stripCount, workers, sink, adler)) return;
  sink(FileEnd(adler));
}

std::vector<std::uint8_t> EncodePngFast(const TBitmap& bitmap, unsigned threads) {
  std::vector<std::uint8_t> file;
  EncodePngFast(
      bitmap,
      [&](std::vector<std::uint8_t>&& part) {
        file.insert(file.end(), part.begin(), part.end());
        return true;
      },
      threads);
  return file;
}
