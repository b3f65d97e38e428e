#pragma once
// The zeroed memory of a bitmap's pixels. Large blocks come from the system
// already zeroed and are never cleared a second time: a 1080p region would
// otherwise be written twice, and its every page faulted in by the clearing
// instead of by the first real write. Not a public API: bitmaps and
// TZeroedBlock hold it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/PixelMemory.h"

namespace gfx_detail {

class TPixelBuffer {
 public:
  TPixelBuffer() = default;
  // `size` zero bytes; raises std::bad_alloc when they cannot be had.
  explicit TPixelBuffer(std::size_t size);
  // `size` bytes held by `memory`, which this buffer destroys when it lets
  // them go. A copy of such a buffer is ordinary memory.
  TPixelBuffer(std::unique_ptr<IPixelMemory> memory, std::size_t size);
  ~TPixelBuffer();
  TPixelBuffer(const TPixelBuffer& other);
  TPixelBuffer& operator=(const TPixelBuffer& other);
  TPixelBuffer(TPixelBuffer&& other) noexcept;
  TPixelBuffer& operator=(TPixelBuffer&& other) noexcept;

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() noexcept;
  // Keeps the first `size` bytes (at most size()) as the whole buffer; the
  // memory stays, so a conversion to a narrower format needs no new pages.
  void Shrink(std::size_t size) noexcept;

 private:
  void Free() noexcept;

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t allocated_ = 0;            // what Release hands back (size_ before any Shrink)
  std::unique_ptr<IPixelMemory> owner_;  // set for adopted memory
};

}  // namespace gfx_detail
