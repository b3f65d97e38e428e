#pragma once
// The pixel store of a PNG image: the rows in device-independent layout
// (bottom-up, each padded to a multiple of 4 bytes), held by the header chunk.
//   truecolour: 24 bits per pixel, red, green, blue (the order of a PNG
//               scanline, so a row is filtered straight from the store)
//   indexed:    1, 4 or 8 bits per pixel, leftmost pixel in the high bits;
//               a 2-bit source is stored with 4 bits per index

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/Types.h"

class TBitmap;

struct TPngPixelStore {
  std::vector<std::uint8_t> PixelStore;
  // Set instead of PixelStore for a store that borrows the rows of a 24- or
  // 32-bit bitmap (see BorrowPixelStore); they are turned into scanline
  // bytes one at a time while the image data is written.
  const TBitmap* Borrowed = nullptr;
  std::size_t RowStride = 0;
  std::array<TRGBQuad, 256> ColourTable{};
  bool IsPaletted = false;
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;  // as stored

  // Image row `y` counted from the top (stored row Height - 1 - y).
  const std::uint8_t* ImageRow(int y) const {
    return PixelStore.data() + std::size_t(Height - 1 - y) * RowStride;
  }
};

// Bits per pixel the store uses for a PNG colour type and bit depth.
int StoredBitsPerPixel(int colourType, int bitDepth);

// One row of 2-bit indices as 4-bit indices of the same values.
void WidenTwoBitRow(const std::uint8_t* in, int width, std::uint8_t* out);

// Converts `bitmap` into a store for colour type 2 (truecolour, depth 8) or 3
// (indexed, depth 1, 2, 4 or 8). Raises EOutOfMemory, before allocating,
// when the store's size does not fit.
TPngPixelStore BuildPixelStore(const TBitmap& bitmap, int colourType, int bitDepth);

// A truecolour store over the rows of a 24- or 32-bit `bitmap`, which must
// stay alive and unchanged while the store is used: no copy of the pixels.
// Other bitmaps get a store of their own, as from BuildPixelStore.
TPngPixelStore BorrowPixelStore(const TBitmap& bitmap, int colourType, int bitDepth);

// One borrowed row (y from the top) as scanline bytes: red, green, blue.
void BorrowedRow(const TPngPixelStore& store, int y, std::uint8_t* out);
