#pragma once
// Small input files built byte by byte: BMPs of any header field, and one
// 2 x 2 picture in every format the readers take.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Types.h"

namespace input_test {

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                           const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

inline void PutDWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

// A BMP with a 40-byte info header; `extra` (masks or colour table) follows
// it, then `pixels`.
inline std::vector<std::uint8_t> Bmp(std::int32_t width, std::int32_t height, int bits,
                                     std::uint32_t compression,
                                     const std::vector<std::uint8_t>& extra,
                                     const std::vector<std::uint8_t>& pixels,
                                     std::uint32_t colorsUsed = 0) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  const std::uint32_t offset = 14 + 40 + std::uint32_t(extra.size());
  PutDWord(out, offset + std::uint32_t(pixels.size()));
  PutDWord(out, 0);
  PutDWord(out, offset);
  PutDWord(out, 40);
  PutDWord(out, std::uint32_t(width));
  PutDWord(out, std::uint32_t(height));
  PutWord(out, 1);
  PutWord(out, std::uint32_t(bits));
  PutDWord(out, compression);
  PutDWord(out, std::uint32_t(pixels.size()));
  PutDWord(out, 0);
  PutDWord(out, 0);
  PutDWord(out, colorsUsed);
  PutDWord(out, 0);
  return out + extra + pixels;
}

// The same 2 x 2 picture in every format: top row red, green; bottom row
// blue, white.
inline const std::vector<TColor> kPicture = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                             RGB(255, 255, 255)};

inline std::vector<std::uint8_t> Ppm2x2() {
  return Bytes("P6\n# a comment\n2 2\n255\n") +
         std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
}

}  // namespace input_test
