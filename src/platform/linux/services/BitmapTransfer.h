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

// The bitmap of the flat image in file `fd`, its pixels left where they are:
// the file is mapped privately and the bitmap adopts the mapping, so even a
// large picture is not copied. Raises EReadError when the file holds no
// flat image (wrong tag, sizes that do not add up, a depth TBitmap lacks).
TBitmap MapBitmapImage(int fd);
