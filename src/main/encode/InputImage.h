#pragma once
// Input images of framlet-encode: binary PPM (P6, maxval 255) and BMP files
// of every depth, read into a 32-bit bitmap as a grab on a true-colour
// display would give. Every size is checked against the file before anything
// is allocated, so truncated or absurd headers fail cleanly.

#include <cstdint>
#include <string>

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

class TStream;

// Reads a PPM or BMP file from `file`, told apart by its first two bytes.
TBitmap ReadInputImage(TStream& file);
