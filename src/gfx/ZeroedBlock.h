#pragma once
// A block of zeroed bytes for large working memory (an encoder's indices
// and tables). It comes as bitmaps' pixel memory does: zeroed by the system
// and, where the system has them, in huge pages, so a 1080p frame costs a
// fault or two instead of five hundred (each zeroing a small page), and
// nothing clears the block a second time.

#include <cstddef>
#include <cstdint>

#include "gfx/PixelBuffer.h"

class TZeroedBlock {
 public:
  TZeroedBlock() = default;
  // `size` zero bytes; EOutOfMemory when they cannot be had.
  explicit TZeroedBlock(std::size_t size);
  TZeroedBlock(const TZeroedBlock&) = delete;
  TZeroedBlock& operator=(const TZeroedBlock&) = delete;
  TZeroedBlock(TZeroedBlock&&) noexcept = default;
  TZeroedBlock& operator=(TZeroedBlock&&) noexcept = default;

  std::uint8_t* Data() { return bytes_.empty() ? nullptr : bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.empty() ? nullptr : bytes_.data(); }
  std::size_t Size() const { return bytes_.size(); }

 private:
  gfx_detail::TPixelBuffer bytes_;
};
