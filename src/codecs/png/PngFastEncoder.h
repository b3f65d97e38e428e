#pragma once
// A PNG file made for time rather than size, for a clipboard that must have
// the picture at once: the same pixels as TPNGObject's file, other bytes.

#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/Bitmap.h"

// Receives the parts of a file in order (together they are the file);
// returning false stops the encoding.
using TPngPartSink = std::function<bool(std::vector<std::uint8_t>&& part)>;

// 24- and 32-bit pictures go in strips of rows, each Sub-filtered and
// deflated at level 1 on its own on one of `threads` threads (0: one per
// core, at most 16) and joined into one zlib stream; each strip reaches
// `sink` in its own IDAT chunk once it and every strip above it are done.
// Other pictures are one part, written by TPNGObject at level 1. `sink` is
// called on the calling thread. Raises what the encoders raise
// (EOutOfMemory, ...).
void EncodePngFast(const TBitmap& bitmap, const TPngPartSink& sink, unsigned threads = 0);
// The same file whole.
std::vector<std::uint8_t> EncodePngFast(const TBitmap& bitmap, unsigned threads = 0);
