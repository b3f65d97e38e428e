#pragma once

#include "gfx/Bitmap.h"

class TInputFile;

// A binary PPM (P6, maxval 255) from the start of `file`, as a 32-bit bitmap.
// Raises EInputImage for anything else or for too few pixel bytes.
TBitmap ReadPpm(TInputFile& file);
