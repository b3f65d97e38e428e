#pragma once
// Helpers shared by the graphics tests: distinctive test pictures and whole-
// bitmap comparisons.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"

namespace gfx_test {

// Every pixel's colour, row by row from the top.
inline std::vector<TColor> Colors(const TBitmap& bitmap) {
  std::vector<TColor> colors;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) colors.push_back(bitmap.Pixel(x, y));
  }
  return colors;
}

// The stored bytes of every row, padding included, top row first.
inline std::vector<std::uint8_t> Rows(const TBitmap& bitmap) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    bytes.insert(bytes.end(), row, row + bitmap.RowStride());
  }
  return bytes;
}

// A colour the format can hold exactly, different for every (x, y) of a small
// picture where the format has room for that.
inline TColor PatternColor(const TBitmap& bitmap, int x, int y) {
  const int bits = bitmap.BitsPerPixel();
  if (bits <= 8) {
    const auto& palette = bitmap.Palette();
    const std::size_t index = std::size_t(x * 7 + y * 3 + 1) % palette.size();
    return ColorOf(palette[index]);
  }
  const auto r = std::uint8_t(x * 8 + 8);
  const auto g = std::uint8_t(y * 8 + 16);
  const auto b = std::uint8_t((x + y) * 8);
  if (bits == 15 || bits == 16) {
    // Values whose low bits repeat their top bits survive 5- and 6-bit storage.
    auto exact5 = [](std::uint8_t v) { return std::uint8_t((v & 0xF8u) | (v >> 5)); };
    auto exact6 = [](std::uint8_t v) { return std::uint8_t((v & 0xFCu) | (v >> 6)); };
    return RGB(exact5(r), bits == 16 ? exact6(g) : exact5(g), exact5(b));
  }
  return RGB(r, g, b);
}

inline void FillPattern(TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, PatternColor(bitmap, x, y));
  }
}

inline const char* FormatName(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pfDevice:
      return "Device";
    case TPixelFormat::pf1bit:
      return "1bit";
    case TPixelFormat::pf4bit:
      return "4bit";
    case TPixelFormat::pf8bit:
      return "8bit";
    case TPixelFormat::pf15bit:
      return "15bit";
    case TPixelFormat::pf16bit:
      return "16bit";
    case TPixelFormat::pf24bit:
      return "24bit";
    case TPixelFormat::pf32bit:
      return "32bit";
    case TPixelFormat::pfCustom:
      return "Custom";
  }
  return "?";
}

inline const std::vector<TPixelFormat>& AllFormats() {
  static const std::vector<TPixelFormat> formats = {
      TPixelFormat::pf1bit,  TPixelFormat::pf4bit,  TPixelFormat::pf8bit, TPixelFormat::pf15bit,
      TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit};
  return formats;
}

}  // namespace gfx_test
