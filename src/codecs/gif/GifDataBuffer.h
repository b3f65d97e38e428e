#pragma once
// Compressed frame data kept in memory until the file is written: an
// append-only stream in blocks, so it grows without moving what it holds
// (and without reserving room for the largest possible frame).

#include <cstdint>
#include <memory>
#include <vector>

#include "codecs/gif/GifWriter.h"

class TGIFDataBuffer : public TGIFStream {
 public:
  void WriteBuffer(const void* data, std::size_t count) override;
  // Everything written, in order, to `output`.
  void WriteTo(TStream& output) const;
  std::size_t Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t BlockSize = 64 * 1024;

  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::size_t bytes_ = 0;  // the last block holds bytes_ - (blocks - 1) * BlockSize
};
