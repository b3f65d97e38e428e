#pragma once
// Pictures the clipboard tests copy, and their comparison.

#include <string>

#include "gfx/Bitmap.h"

// An asymmetric "F", red on blue, 7 x 5: a flip, an R/B swap or a row
// padding fault shows at once.
TBitmap LetterF(TPixelFormat format);
// Random pixels (32 bits): what compresses worst, so files are large.
TBitmap Noise(int width, int height, unsigned seed);
// Empty when both have the same size and pixels; else the first difference.
std::string PixelsDiffer(const TBitmap& expected, const TBitmap& actual);
