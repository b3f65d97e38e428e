#pragma once
// A TBitmap as a flat byte image, so that the clipboard keeper process can
// receive the region through a memory file: a small header, the colour
// table, then the rows exactly as Bits() holds them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"

// Writes the flat image of `bitmap` to `fd` (all of it, retrying short
// writes). False when the descriptor refuses the bytes.
bool WriteBitmapImage(int fd, const TBitmap& bitmap);

// Rebuilds the bitmap from a flat image; raises EReadError when the bytes
// are not one (wrong tag, sizes that do not add up, a depth TBitmap lacks).
TBitmap ReadBitmapImage(const std::uint8_t* data, std::size_t size);
