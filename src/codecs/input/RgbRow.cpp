#include "codecs/input/RgbRow.h"

#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define FRAMLET_RGB_ROW_SSSE3 1
#include <immintrin.h>
#endif

namespace {

void ConvertPlain(const std::uint8_t* rgb, std::uint8_t* bgrx, int width) {
  for (int x = 0; x < width; ++x, rgb += 3, bgrx += 4) {
    // One 32-bit store per pixel: blue, green, red, 0 on little-endian targets.
    const std::uint32_t pixel =
        std::uint32_t(rgb[2]) | (std::uint32_t(rgb[1]) << 8) | (std::uint32_t(rgb[0]) << 16);
    std::memcpy(bgrx, &pixel, 4);
  }
}

#if defined(FRAMLET_RGB_ROW_SSSE3)
// Four pixels per byte shuffle; compilers do not find this for the plain
// loop, which takes three times as long. Each load reads 16 bytes for the 12
// it uses, so the last pixels (at least two) go through the plain loop.
__attribute__((target("ssse3"))) void ConvertShuffled(const std::uint8_t* rgb, std::uint8_t* bgrx,
                                                      int width) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  int x = 0;
  for (; x + 6 <= width; x += 4, rgb += 12, bgrx += 16) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bgrx), _mm_shuffle_epi8(pixels, order));
  }
  ConvertPlain(rgb, bgrx, width - x);
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void ConvertRgbToBgrx(const std::uint8_t* rgb, std::uint8_t* bgrx, int width) {
#if defined(FRAMLET_RGB_ROW_SSSE3)
  if (HasSsse3()) {
    ConvertShuffled(rgb, bgrx, width);
    return;
  }
#endif
  ConvertPlain(rgb, bgrx, width);
}
