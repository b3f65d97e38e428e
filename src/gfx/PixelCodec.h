#pragma once
// Reading and writing single pixels of a device-independent row, for every
// depth a TBitmap can have. Used by TBitmap and TCanvas; not a public API.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gfx/Types.h"

namespace gfx_detail {

// Bits one pixel occupies in a row (15-bit pixels are stored in 16-bit words).
constexpr int StorageBitsOf(int bitsPerPixel) { return bitsPerPixel == 15 ? 16 : bitsPerPixel; }
constexpr bool IsIndexed(int bitsPerPixel) { return bitsPerPixel <= 8; }

// The stored value of pixel x: a palette index, a 16-bit word, or the
// little-endian 24- or 32-bit value of its bytes.
inline std::uint32_t ReadRaw(const std::uint8_t* row, int x, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
    case 8:
      return row[x];
    case 15:
    case 16: {
      const std::uint8_t* p = row + 2 * x;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
    }
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
    default: {
      const std::uint8_t* p = row + 4 * x;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
             (std::uint32_t(p[3]) << 24);
    }
  }
}

inline void WriteRaw(std::uint8_t* row, int x, int bitsPerPixel, std::uint32_t raw) {
  switch (bitsPerPixel) {
    case 1: {
      const auto mask = std::uint8_t(0x80u >> (x & 7));
      row[x >> 3] = std::uint8_t((row[x >> 3] & ~mask) | ((raw & 1u) ? mask : 0u));
      break;
    }
    case 4: {
      std::uint8_t& byte = row[x >> 1];
      byte = (x & 1) ? std::uint8_t((byte & 0xF0u) | (raw & 0x0Fu))
                     : std::uint8_t((byte & 0x0Fu) | ((raw & 0x0Fu) << 4));
      break;
    }
    case 8:
      row[x] = std::uint8_t(raw);
      break;
    case 15:
    case 16:
      row[2 * x] = std::uint8_t(raw);
      row[2 * x + 1] = std::uint8_t(raw >> 8);
      break;
    case 24:
      row[3 * x] = std::uint8_t(raw);
      row[3 * x + 1] = std::uint8_t(raw >> 8);
      row[3 * x + 2] = std::uint8_t(raw >> 16);
      break;
    default:
      row[4 * x] = std::uint8_t(raw);
      row[4 * x + 1] = std::uint8_t(raw >> 8);
      row[4 * x + 2] = std::uint8_t(raw >> 16);
      row[4 * x + 3] = std::uint8_t(raw >> 24);
      break;
  }
}

// The bits an inverting operation flips: every colour bit, or every index
// bit; the unused top bit of 15-bit and the fourth byte of 32-bit pixels stay.
constexpr std::uint32_t InvertMaskOf(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return 0x1u;
    case 4:
      return 0xFu;
    case 8:
      return 0xFFu;
    case 15:
      return 0x7FFFu;
    case 16:
      return 0xFFFFu;
    default:
      return 0xFFFFFFu;
  }
}

inline void InvertPixel(std::uint8_t* row, int x, int bitsPerPixel) {
  WriteRaw(row, x, bitsPerPixel, ReadRaw(row, x, bitsPerPixel) ^ InvertMaskOf(bitsPerPixel));
}

// 5- and 6-bit channels widen to 8 bits by bit replication, so 0 stays 0 and
// the largest value becomes 255.
constexpr std::uint8_t Expand5(std::uint32_t v) { return std::uint8_t((v << 3) | (v >> 2)); }
constexpr std::uint8_t Expand6(std::uint32_t v) { return std::uint8_t((v << 2) | (v >> 4)); }

// The channel value whose replicated expansion lies nearest to `v` (the lower
// one on ties), so expanding and narrowing again is the identity.
std::uint8_t Narrow5(std::uint8_t v);
std::uint8_t Narrow6(std::uint8_t v);

// Colour of a stored value (indexed: the palette entry, black past its end).
inline TColor DecodeColor(std::uint32_t raw, int bitsPerPixel,
                          const std::vector<TRGBQuad>& palette) {
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
      return raw < palette.size() ? ColorOf(palette[raw]) : clBlack;
    case 15:
      return RGB(Expand5((raw >> 10) & 31), Expand5((raw >> 5) & 31), Expand5(raw & 31));
    case 16:
      return RGB(Expand5((raw >> 11) & 31), Expand6((raw >> 5) & 63), Expand5(raw & 31));
    default:  // 24 and 32: blue in the low byte
      return RGB(std::uint8_t(raw >> 16), std::uint8_t(raw >> 8), std::uint8_t(raw));
  }
}

// `count` 32-bit pixels as 24-bit ones. `to` may be `from` or lie before it
// (a conversion within the same memory): every pixel is read before its
// bytes could be overwritten.
void NarrowRow32To24(const std::uint8_t* from, std::uint8_t* to, int count);

// Copies `count` pixels between 24- and 32-bit rows (the fourth byte becomes
// 0) without going through colours; false, doing nothing, for other depths.
bool ConvertTrueColorRow(const std::uint8_t* from, int fromBits, std::uint8_t* to, int toBits,
                         int count);

// Turns colours into stored values for one target depth and palette; caches
// the palette searches, as images repeat their colours a lot.
class TColorEncoder {
 public:
  TColorEncoder(int bitsPerPixel, const std::vector<TRGBQuad>& palette);
  std::uint32_t Encode(TColor color);

 private:
  int bitsPerPixel_;
  const std::vector<TRGBQuad>& palette_;
  std::unordered_map<TColor, std::uint32_t> cache_;
};

}  // namespace gfx_detail
