#include "codecs/gif/ZeroedBlock.h"

#include <limits>
#include <string>

#include "gfx/Errors.h"

TZeroedBlock::TZeroedBlock(std::size_t size) {
  if (size == 0) return;
  // A bitmap's row is at most an int of pixels, rounded up to 4 bytes.
  if (size > std::size_t(std::numeric_limits<int>::max() - 3))
    throw EOutOfMemory("Out of memory: a block of " + std::to_string(size) + " bytes");
  bytes_.SetPixelFormat(TPixelFormat::pf8bit);
  bytes_.SetSize(int(size), 1);
  size_ = size;
}
