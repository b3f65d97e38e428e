#pragma once
// TPngDeflater: one zlib deflate stream (window bits 15, memory level 8,
// default strategy: a zlib stream with its 2-byte header and Adler-32
// trailer) whose output buffer is cut into IDAT payloads. Every payload but
// the last fills the whole buffer; the last holds the rest, never nothing.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Receives each full output buffer, and at the end the rest.
using TPayloadSink = std::function<void(const std::uint8_t* data, std::size_t count)>;

// zlib's memory functions; the defaults (null) are zlib's own.
struct TZlibAllocator {
  alloc_func Alloc = nullptr;
  free_func Free = nullptr;
  void* Opaque = nullptr;
};

class TPngDeflater {
 public:
  // Raises EPNGZLIBError when zlib cannot start (no memory, a level outside
  // 0..9), EOutOfMemory when the output buffer cannot be had.
  TPngDeflater(int level, std::size_t payloadSize, TPayloadSink sink,
               const TZlibAllocator& allocator = {});
  ~TPngDeflater();
  TPngDeflater(const TPngDeflater&) = delete;
  TPngDeflater& operator=(const TPngDeflater&) = delete;

  // Compresses `count` bytes without flushing.
  void Feed(const std::uint8_t* data, std::size_t count);
  // Ends the stream and hands over the last payload. Nothing may be fed after.
  void Finish();

 private:
  // One deflate call; passes the buffer on when it is full. Returns zlib's code.
  int Deflate(int flush);
  void EmitFullBuffer();

  z_stream stream_{};
  bool started_ = false;
  bool finished_ = false;
  std::vector<std::uint8_t> buffer_;
  TPayloadSink sink_;
};
