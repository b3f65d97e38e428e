#pragma once
// What every reader of input images shares: the error for input that cannot
// be read, the size limits checked before anything is allocated, and the
// bitmap the pixels go into.

#include <cstdint>

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"

// Input that cannot be read; the message says what is wrong with it.
class EInputImage : public Exception {
 public:
  using Exception::Exception;
};

// Largest width or height, and largest pixel count (1 GiB at 32 bits per
// pixel), accepted.
constexpr int kMaxInputDimension = 1 << 16;
constexpr std::int64_t kMaxInputPixels = std::int64_t(1) << 28;

// A zeroed bitmap of the region format: the device format when the display
// is true colour (as on a 32-bit desktop), otherwise plain 32 bits.
TBitmap NewRegionBitmap(int width, int height);
