#include "codecs/png/PngZlib.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "codecs/png/PngErrors.h"
#include "codecs/png/PngLang.h"

namespace {

constexpr int WindowBits = 15;
constexpr int MemoryLevel = 8;

std::string ZlibMessage(const char* text, const z_stream& stream, int code) {
  std::string message = text;
  message += " (zlib: ";
  message += stream.msg != nullptr ? stream.msg : zError(code);
  message += ").";
  return message;
}

}  // namespace

TPngDeflater::TPngDeflater(int level, std::size_t payloadSize, TPayloadSink sink,
                           const TZlibAllocator& allocator)
    : sink_(std::move(sink)) {
  // avail_out is a 32-bit count.
  if (payloadSize == 0 || payloadSize > std::numeric_limits<uInt>::max())
    throw EPNGZLIBError(std::string(png_lang::ZlibStartText) + " (invalid output buffer size).");
  try {
    buffer_.resize(payloadSize);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Not enough memory for the PNG compression buffer.");
  }
  stream_.zalloc = allocator.Alloc;
  stream_.zfree = allocator.Free;
  stream_.opaque = allocator.Opaque;
  const int code =
      deflateInit2(&stream_, level, Z_DEFLATED, WindowBits, MemoryLevel, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) throw EPNGZLIBError(ZlibMessage(png_lang::ZlibStartText, stream_, code));
  started_ = true;
  stream_.next_out = buffer_.data();
  stream_.avail_out = uInt(buffer_.size());
}

TPngDeflater::~TPngDeflater() {
  if (started_) deflateEnd(&stream_);
}

void TPngDeflater::EmitFullBuffer() {
  sink_(buffer_.data(), buffer_.size());
  stream_.next_out = buffer_.data();
  stream_.avail_out = uInt(buffer_.size());
}

int TPngDeflater::Deflate(int flush) {
  const int code = deflate(&stream_, flush);
  // Z_BUF_ERROR only says no progress was possible; anything else but
  // Z_OK and Z_STREAM_END is a broken stream.
  if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
    throw EPNGZLIBError(ZlibMessage(png_lang::ZlibFailedText, stream_, code));
  if (stream_.avail_out == 0) EmitFullBuffer();
  return code;
}

void TPngDeflater::Feed(const std::uint8_t* data, std::size_t count) {
  if (finished_)
    throw EPNGZLIBError(std::string(png_lang::ZlibFailedText) + " (stream already ended).");
  while (count > 0) {
    const uInt piece = uInt(std::min<std::size_t>(count, std::numeric_limits<uInt>::max()));
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = piece;
    while (stream_.avail_in > 0) {
      const uInt before = stream_.avail_in;
      const int code = Deflate(Z_NO_FLUSH);
      // With room in the output buffer deflate always takes input; guard
      // against a stream that stops doing so rather than loop forever.
      if (code == Z_BUF_ERROR && stream_.avail_in == before)
        throw EPNGZLIBError(std::string(png_lang::ZlibFailedText) + " (no progress).");
    }
    data += piece;
    count -= piece;
  }
}

void TPngDeflater::Finish() {
  if (finished_) return;
  stream_.next_in = nullptr;
  stream_.avail_in = 0;
  for (;;) {
    const uLong before = stream_.total_out;
    const int code = Deflate(Z_FINISH);
    if (code == Z_STREAM_END) break;
    if (code == Z_BUF_ERROR && stream_.total_out == before)
      throw EPNGZLIBError(std::string(png_lang::ZlibFailedText) + " (no progress).");
  }
  finished_ = true;
  const std::size_t pending = buffer_.size() - stream_.avail_out;
  if (pending > 0) sink_(buffer_.data(), pending);
}
