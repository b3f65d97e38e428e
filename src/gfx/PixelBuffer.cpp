#include "gfx/PixelBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gfx_detail {

namespace {

#ifdef __linux__
// Blocks of about a transparent huge page or more are mapped on huge-page
// boundaries and marked for huge pages: a 1080p region then takes four page
// faults instead of two thousand, and is unmapped as quickly. The mapping is
// rounded up to whole huge pages when that costs at most an eighth more;
// otherwise its tail keeps small pages.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Blocks from seven eighths of a huge page on are mapped directly, so that
// one just short of it (the 8-bit bitmap of a 1080p region is 2,076,672
// bytes) still takes one huge page instead of five hundred small ones.
bool IsMapped(std::size_t size) { return size >= kHugePage - kHugePage / 8; }

std::size_t MappedLength(std::size_t size) {
  const std::size_t small = (size + 4095) / 4096 * 4096;
  const std::size_t huge = (size + kHugePage - 1) / kHugePage * kHugePage;
  return huge - size <= size / 8 ? huge : small;
}

void* MapZeroed(std::size_t size) {
  const std::size_t length = MappedLength(size);
  // Map one huge page more than needed, then trim to an aligned start.
  void* mapped =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* base = static_cast<std::uint8_t*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(base);
  const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
  if (head != 0) munmap(base, head);
  munmap(base + head + length, kHugePage - head);
  // Only advice: without huge pages the block works the same.
  madvise(base + head, length, MADV_HUGEPAGE);
  return base + head;
}
#endif

std::uint8_t* AllocateZeroed(std::size_t size) {
  if (size == 0) return nullptr;
  // Leaves room for the rounding below; no process holds that much anyway.
  if (size > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
  void* block = nullptr;
#ifdef __linux__
  if (IsMapped(size)) {
    block = MapZeroed(size);
  } else {
    block = std::calloc(size, 1);
  }
#else
  block = std::calloc(size, 1);  // needs no clearing where the system hands out zeroed memory
#endif
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<std::uint8_t*>(block);
}

void Release(std::uint8_t* data, std::size_t size) noexcept {
  if (data == nullptr) return;
#ifdef __linux__
  if (IsMapped(size)) {
    munmap(data, MappedLength(size));
    return;
  }
#endif
  (void)size;
  std::free(data);
}

}  // namespace

TPixelBuffer::TPixelBuffer(std::size_t size)
    : data_(AllocateZeroed(size)), size_(size), allocated_(size) {}

TPixelBuffer::TPixelBuffer(std::unique_ptr<IPixelMemory> memory, std::size_t size)
    : data_(memory ? memory->Data() : nullptr),
      size_(data_ ? size : 0),
      allocated_(size_),
      owner_(std::move(memory)) {}

TPixelBuffer::~TPixelBuffer() { Free(); }

void TPixelBuffer::Free() noexcept {
  if (owner_) {
    owner_.reset();
  } else {
    Release(data_, allocated_);
  }
}

TPixelBuffer::TPixelBuffer(const TPixelBuffer& other) : TPixelBuffer(other.size_) {
  if (size_ != 0) std::memcpy(data_, other.data_, size_);
}

TPixelBuffer& TPixelBuffer::operator=(const TPixelBuffer& other) {
  if (this != &other) {
    TPixelBuffer copy(other);  // a failed allocation leaves this buffer as it was
    *this = std::move(copy);
  }
  return *this;
}

TPixelBuffer::TPixelBuffer(TPixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      allocated_(std::exchange(other.allocated_, 0)),
      owner_(std::move(other.owner_)) {}

TPixelBuffer& TPixelBuffer::operator=(TPixelBuffer&& other) noexcept {
  if (this != &other) {
    Free();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    allocated_ = std::exchange(other.allocated_, 0);
    owner_ = std::move(other.owner_);
  }
  return *this;
}

void TPixelBuffer::clear() noexcept {
  Free();
  data_ = nullptr;
  size_ = 0;
  allocated_ = 0;
}

void TPixelBuffer::Shrink(std::size_t size) noexcept {
  if (size < size_) size_ = size;
}

}  // namespace gfx_detail
