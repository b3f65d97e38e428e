#pragma once
// A file read front to back through one reusable buffer, with its size known
// up front so that headers can be checked against it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/Stream.h"

class TInputFile {
 public:
  // Reads `file` (left open, owned by the caller) from its start.
  explicit TInputFile(TStream& file);

  std::uint64_t Size() const { return size_; }
  std::uint64_t Position() const { return position_; }
  std::uint64_t Remaining() const { return size_ - position_; }

  // -1 at the end of the file.
  int NextByte();
  // Up to `count` (at most 16) of the next bytes, without consuming them;
  // returns how many there are.
  std::size_t Peek(void* data, std::size_t count);
  // Exactly `count` bytes or EInputImage naming `what` as truncated.
  void Read(void* data, std::size_t count, const char* what);
  // Skips forward to `position`; EInputImage if it lies beyond the end.
  void SkipTo(std::uint64_t position, const char* what);
  // The next `count` bytes, consumed, read in place from the buffer (no copy
  // for the caller to make); valid until the next call on this file.
  // EInputImage naming `what` as truncated when fewer are left.
  const std::uint8_t* Borrow(std::size_t count, const char* what);

 private:
  bool Refill();
  // Moves the unread bytes to the front and reads behind them until at
  // least `count` are buffered (the buffer grows when smaller than that).
  void BufferAtLeast(std::size_t count, const char* what);

  TStream& file_;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;  // of the next byte handed out
  // Left uninitialised: only what the file fills is ever touched.
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t bufferBegin_ = 0;
  std::size_t bufferEnd_ = 0;
};
