#include "support/TestPictures.h"

#include <cstdint>
#include <random>

TBitmap LetterF(TPixelFormat format) {
  TBitmap bitmap(7, 5, format);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, RGB(0, 0, 200));
  for (int y = 0; y < 5; ++y) bitmap.SetPixel(1, y, RGB(230, 10, 0));
  for (int x = 1; x < 6; ++x) bitmap.SetPixel(x, 0, RGB(230, 10, 0));
  for (int x = 1; x < 4; ++x) bitmap.SetPixel(x, 2, RGB(230, 10, 0));
  return bitmap;
}

TBitmap Noise(int width, int height, unsigned seed) {
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = random();
      row[4 * x] = std::uint8_t(value);
      row[4 * x + 1] = std::uint8_t(value >> 8);
      row[4 * x + 2] = std::uint8_t(value >> 16);
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

std::string PixelsDiffer(const TBitmap& expected, const TBitmap& actual) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return "the size is " + std::to_string(actual.Width()) + " x " +
           std::to_string(actual.Height());
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (expected.Pixel(x, y) != actual.Pixel(x, y))
        return "the pixel at " + std::to_string(x) + "," + std::to_string(y) + " differs";
  return {};
}
