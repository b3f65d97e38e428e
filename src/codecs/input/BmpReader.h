#pragma once

#include "gfx/Bitmap.h"

class TInputFile;

// A BMP file (core or Windows info header of any version; 1, 4, 8, 16, 24
// or 32 bits per pixel; uncompressed, bit fields or run-length; bottom-up or
// top-down) from the start of `file`, as a 32-bit bitmap. Raises EInputImage
// for anything malformed, truncated or unsupported, and for run-length data
// too small to hold the pixels the header declares.
TBitmap ReadBmp(TInputFile& file);
