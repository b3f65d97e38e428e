#include "gfx/PixelCodec.h"

#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "gfx/Bitmap.h"

namespace gfx_detail {
namespace {

constexpr std::size_t kMaxCachedColors = 1u << 16;

template <int Bits>
std::array<std::uint8_t, 256> NarrowTable() {
  std::array<std::uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    int best = 0;
    int bestDistance = 256;
    for (std::uint32_t q = 0; q < (1u << Bits); ++q) {
      const int expanded = Bits == 5 ? Expand5(q) : Expand6(q);
      const int distance = expanded > v ? expanded - v : v - expanded;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = int(q);
      }
    }
    table[std::size_t(v)] = std::uint8_t(best);
  }
  return table;
}

}  // namespace

std::uint8_t Narrow5(std::uint8_t v) {
  static const auto table = NarrowTable<5>();
  return table[v];
}

std::uint8_t Narrow6(std::uint8_t v) {
  static const auto table = NarrowTable<6>();
  return table[v];
}

namespace {

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define FRAMLET_NARROW_SSSE3 1
// Four pixels per byte shuffle: sixteen bytes read, sixteen written of which
// the last four are the next pixel's place (written again in the next step).
// So that this stays inside the row, at least two pixels are left to the
// plain loop. Returns the pixels done.
__attribute__((target("ssse3"))) int NarrowShuffled(const std::uint8_t*& from, std::uint8_t*& to,
                                                    int count) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int i = 0;
  for (; i + 6 <= count; i += 4, from += 16, to += 12) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(pixels, order));
  }
  return i;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void NarrowRow32To24(const std::uint8_t* from, std::uint8_t* to, int count) {
  int i = 0;
#if defined(FRAMLET_NARROW_SSSE3)
  if (HasSsse3()) i = NarrowShuffled(from, to, count);
#endif
  // Four pixels at a time: sixteen bytes read, then twelve written (words in
  // little-endian order, as the pixels lie in memory).
  for (; i + 4 <= count; i += 4, from += 16, to += 12) {
    std::uint32_t p[4];
    std::memcpy(p, from, 16);
    const std::uint32_t w[3] = {(p[0] & 0xFFFFFFu) | (p[1] << 24),
                                ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16),
                                ((p[2] >> 16) & 0xFFu) | (p[3] << 8)};
    std::memcpy(to, w, 12);
  }
  for (; i < count; ++i, from += 4, to += 3) {
    const std::uint8_t blue = from[0], green = from[1], red = from[2];
    to[0] = blue;
    to[1] = green;
    to[2] = red;
  }
}

bool ConvertTrueColorRow(const std::uint8_t* from, int fromBits, std::uint8_t* to, int toBits,
                         int count) {
  if (fromBits == 32 && toBits == 24) {
    NarrowRow32To24(from, to, count);
    return true;
  }
  if (fromBits == 24 && toBits == 32) {
    for (int i = 0; i < count; ++i, from += 3, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0;
    }
    return true;
  }
  return false;
}

TColorEncoder::TColorEncoder(int bitsPerPixel, const std::vector<TRGBQuad>& palette)
    : bitsPerPixel_(bitsPerPixel), palette_(palette) {}

std::uint32_t TColorEncoder::Encode(TColor color) {
  const std::uint8_t red = GetRValue(color);
  const std::uint8_t green = GetGValue(color);
  const std::uint8_t blue = GetBValue(color);
  switch (bitsPerPixel_) {
    case 1:
    case 4:
    case 8: {
      const TColor key = color & 0xFFFFFFu;
      auto found = cache_.find(key);
      if (found != cache_.end()) return found->second;
      const int index = NearestPaletteIndex(palette_, key);
      const std::uint32_t raw = index < 0 ? 0u : std::uint32_t(index);
      if (cache_.size() >= kMaxCachedColors) cache_.clear();  // bounded memory for photos
      cache_.emplace(key, raw);
      return raw;
    }
    case 15:
      return (std::uint32_t(Narrow5(red)) << 10) | (std::uint32_t(Narrow5(green)) << 5) |
             Narrow5(blue);
    case 16:
      return (std::uint32_t(Narrow5(red)) << 11) | (std::uint32_t(Narrow6(green)) << 5) |
             Narrow5(blue);
    default:  // 24 and 32; the fourth byte of a 32-bit pixel is 0
      return std::uint32_t(blue) | (std::uint32_t(green) << 8) | (std::uint32_t(red) << 16);
  }
}

}  // namespace gfx_detail
