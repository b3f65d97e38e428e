#pragma once

#include "gfx/Bitmap.h"

class TInputFile;

// A BMP file (core or Windows info header of any version; 1, 4, 8, 16, 24
// or 32 bits per pixel; uncompressed or bit fields; bottom-up or top-down)
// from the start of `file`, as a 32-bit bitmap. Raises EInputImage for
// anything malformed, truncated or unsupported (run-length compression).
TBitmap ReadBmp(TInputFile& file);
