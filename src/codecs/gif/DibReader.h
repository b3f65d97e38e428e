#pragma once
// Rows of a bitmap, top row first, at a pixel format asked for. Forcing the
// format converts the bitmap in place and is not undone.

#include <cstdint>

#include "gfx/Bitmap.h"

class TDIBReader {
 public:
  TDIBReader(TBitmap& bitmap, TPixelFormat format) : bitmap_(bitmap) {
    if (bitmap.PixelFormat() != format) bitmap.SetPixelFormat(format);
  }

  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  const std::uint8_t* Row(int y) const { return bitmap_.ScanLine(y); }
  const TBitmap& Bitmap() const { return bitmap_; }

 private:
  const TBitmap& bitmap_;
};
