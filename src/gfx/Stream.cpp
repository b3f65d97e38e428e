#include "gfx/Stream.h"

#include <cstring>

#include "gfx/Errors.h"

// ---- TStream ----

void TStream::WriteWord(std::uint16_t value) {
  const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
  WriteBuffer(bytes, sizeof bytes);
}

void TStream::WriteDWord(std::uint32_t value) {
  const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                 std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
  WriteBuffer(bytes, sizeof bytes);
}

// ---- TMemoryStream ----

void TMemoryStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  if (count > bytes_.max_size() - position_) throw EWriteError("Stream write error");
  const std::size_t end = position_ + count;
  try {
    if (end > bytes_.size()) bytes_.resize(end);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: a memory stream of " + std::to_string(end) +
                       " bytes cannot be allocated");
  }
  std::memcpy(bytes_.data() + position_, data, count);
  position_ = end;
}

std::size_t TMemoryStream::Read(void* data, std::size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t available = bytes_.size() - position_;
  if (count > available) count = available;
  if (count != 0) std::memcpy(data, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void TMemoryStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

void TMemoryStream::SetPosition(std::uint64_t position) {
  // Past the end is allowed, as for files: a later write fills the gap with 0.
  if (position > bytes_.max_size()) throw EStreamError("Stream position out of range");
  position_ = std::size_t(position);
}

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}
