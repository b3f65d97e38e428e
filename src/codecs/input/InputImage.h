#pragma once
// Input images of the encoder tool: binary PPM (P6, maxval 255) and BMP files
// of every depth, read into a 32-bit bitmap as a grab on a true-colour
// display would give. Every size is checked against the file before anything
// is allocated, so truncated or absurd headers fail cleanly.

#include "codecs/input/InputError.h"
#include "gfx/Bitmap.h"

class TStream;

// Reads a PPM or BMP file from `file`, told apart by its first two bytes.
// Raises EInputImage, with a message saying what is wrong, for anything else.
TBitmap ReadInputImage(TStream& file);
