#pragma once
// Written image files read back into colours, for comparing with the
// desktop they were cut from. BMP by a small reader of our own; PNG, GIF and
// JPEG through libpng, giflib and libjpeg.

#include <string>
#include <vector>

#include "gfx/Types.h"

struct TReadImage {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;        // as stored (BMP only)
  std::vector<TColor> Pixels;  // top row first
  TColor At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
};

// libpng, giflib and libjpeg are there (native builds only).
bool DecodersAvailable();

// Each raises std::runtime_error for a file it cannot read. Paths are host
// paths.
TReadImage ReadBmp(const std::string& path);
TReadImage ReadPng(const std::string& path);
TReadImage ReadGif(const std::string& path);
TReadImage ReadJpeg(const std::string& path);
