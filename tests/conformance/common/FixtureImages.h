#pragma once
// Test images: the shared PNG fixtures (decoded by libpng), seeded random
// pictures, and plain RGB rasters as the reference tools read and write them.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"

// Top row first, 3 bytes per pixel: red, green, blue.
struct TRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Samples;

  TColor Pixel(int x, int y) const {
    const std::uint8_t* p = &Samples[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

// FRAMLET_FIXTURES_DIR/name.
std::string FixturePath(const std::string& name);

// An 8-bit RGB or RGBA PNG (alpha dropped); throws std::runtime_error.
TRgbImage LoadPng(const std::string& path);

// A 32-bit bitmap, as a grab on a true-colour display holds it.
TBitmap BitmapOf(const TRgbImage& image);
TRgbImage RgbOf(const TBitmap& bitmap);

// Binary PPM, P6 with maxval 255.
void WritePpm(const TRgbImage& image, const std::string& path);
TRgbImage ReadPpm(const std::string& path);  // throws std::runtime_error

// Random noise, or one random colour ("flat"), of the given size.
TRgbImage RandomImage(std::mt19937& random, int width, int height, bool flat);
