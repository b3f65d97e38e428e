#pragma once
// Builds a device-independent bitmap of 8 or 24 bits per pixel in a target
// bitmap: for 8 bits with a 256-entry colour table taken from a palette
// (missing entries black). Rows are handed out by top-down row number and
// written in place.

#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"

// The 256-entry colour table of an 8-bit result: `palette`'s first 256
// entries, black after them, every reserved byte 0.
std::vector<TRGBQuad> DibColorTable(const std::vector<TRGBQuad>& palette);

class TDIBWriter {
 public:
  // Raises "Unsupported PixelFormat" for formats other than 8 and 24 bits,
  // "Invalid image dimensions" for a zero (or negative) size, and
  // EOutOfMemory("Failed to allocate memory for GIF DIB") when the pixels do
  // not fit in memory.
  TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
             const std::vector<TRGBQuad>& palette);

  // Row `y` counted from the top. Raises "Image has no DIB" after Finish()
  // and EInvalidGraphicOperation for a row outside the image.
  std::uint8_t* ScanLine(int y);
  // The target holds the finished image; no rows are handed out afterwards.
  void Finish() { finished_ = true; }

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  TBitmap& target_;
  int width_;
  int height_;
  bool finished_ = false;
};
