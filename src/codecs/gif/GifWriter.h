#pragma once
// Streams of the GIF encoder. TGIFStream refuses every operation a subclass
// does not allow; TGIFWriter allows writing and cuts what it is given into
// data sub-blocks of at most 255 bytes, each behind its length byte.

#include <array>
#include <cstdint>

#include "gfx/Stream.h"

class TGIFStream : public TStream {
 public:
  // All raise GIFException("Invalid stream operation").
  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override;
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override;
};

class TGIFWriter : public TGIFStream {
 public:
  explicit TGIFWriter(TStream& output) : output_(output) {}

  void WriteBuffer(const void* data, std::size_t count) override;
  // One byte without the virtual call; the LZW code output uses it per byte.
  void Put(std::uint8_t value) {
    pending_ = true;
    buffer_[fill_++] = value;
    if (fill_ == buffer_.size()) FlushFullBlock();
  }
  // Writes the last, shorter block if any data is pending. Not done by the
  // destructor, which must not raise: a failed save leaves its tail unwritten.
  void Close();

 private:
  void FlushFullBlock();

  TStream& output_;
  std::array<std::uint8_t, 256> buffer_{};  // [0] is the length slot
  std::size_t fill_ = 1;
  bool pending_ = false;
};
