#include "gfx/ZeroedBlock.h"

#include <new>
#include <string>

#include "gfx/Errors.h"

TZeroedBlock::TZeroedBlock(std::size_t size) {
  try {
    bytes_ = gfx_detail::TPixelBuffer(size);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: a block of " + std::to_string(size) + " bytes");
  }
}
