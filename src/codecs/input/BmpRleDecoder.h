#pragma once
// Run-length compressed BMP pixels (4 and 8 bits per pixel).

#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"

// Decodes `data` (the bytes from the pixel offset to the end of the file)
// into `bitmap`, a 32-bit bitmap of the image's size, through the colour
// table `table` (2^bits entries). Pixels the data skips keep colour 0 of the
// table; runs past the right edge are clipped. Raises EInputImage when the
// data ends before its end-of-bitmap code.
void DecodeBmpRle(const std::vector<std::uint8_t>& data, int bitsPerPixel,
                  const std::vector<TRGBQuad>& table, TBitmap& bitmap);
