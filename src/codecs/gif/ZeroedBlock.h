#pragma once
// A block of zeroed bytes for the encoder's large working memory (a frame's
// indices, the nearest-colour memo). It is the pixel memory of a one-row
// 8-bit bitmap: the graphics layer takes large blocks zeroed from the system
// and, where the system has them, in huge pages, so a 1080p frame costs a
// fault or two instead of five hundred (each zeroing a small page), and
// nothing clears the block a second time.

#include <cstddef>
#include <cstdint>

#include "gfx/Bitmap.h"

class TZeroedBlock {
 public:
  TZeroedBlock() = default;
  // `size` zero bytes; EOutOfMemory when they cannot be had.
  explicit TZeroedBlock(std::size_t size);
  TZeroedBlock(const TZeroedBlock&) = delete;
  TZeroedBlock& operator=(const TZeroedBlock&) = delete;
  TZeroedBlock(TZeroedBlock&&) noexcept = default;
  TZeroedBlock& operator=(TZeroedBlock&&) noexcept = default;

  std::uint8_t* Data() { return size_ != 0 ? bytes_.ScanLine(0) : nullptr; }
  const std::uint8_t* Data() const { return size_ != 0 ? bytes_.ScanLine(0) : nullptr; }
  std::size_t Size() const { return size_; }

 private:
  TBitmap bytes_;
  std::size_t size_ = 0;
};
