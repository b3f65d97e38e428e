#pragma once
// Builds a device-independent bitmap of 8 or 24 bits per pixel for a target
// bitmap: the pixel rows are written in place into a complete BMP file image
// in memory (file header, 40-byte information header, for 8 bits a
// 256-entry colour table, bottom-up rows padded to 4 bytes), which Finish()
// loads into the target.

#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"

class TDIBWriter {
 public:
  // Raises "Unsupported PixelFormat" for formats other than 8 and 24 bits,
  // "Invalid image dimensions" for a zero (or negative) size, and
  // EOutOfMemory("Failed to allocate memory for GIF DIB") when the pixels do
  // not fit in memory. For 8 bits the colour table takes up to 256 entries of
  // `palette`; the rest stay black.
  TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
             const std::vector<TRGBQuad>& palette);

  // Row `y` counted from the top. Raises "Image has no DIB" after Finish()
  // and EInvalidGraphicOperation for a row outside the image.
  std::uint8_t* ScanLine(int y);
  // Loads the finished image into the target; the writer holds no pixels
  // afterwards.
  void Finish();

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  TBitmap& target_;
  int width_;
  int height_;
  int bitsPerPixel_;
  std::size_t rowStride_ = 0;
  std::size_t pixelOffset_ = 0;
  std::vector<std::uint8_t> file_;  // the BMP file image
};

// Loads a BMP file image of 8 or 24 bits per pixel, uncompressed and
// bottom-up, as TDIBWriter makes it. Raises EInvalidGraphic otherwise.
void LoadBitmapFromDIBFile(TBitmap& bitmap, const std::vector<std::uint8_t>& file);
