#include "platform/wayland/WaylandCaptureFormats.h"

#include <wayland-client-protocol.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TShmConversion ConversionOf(std::uint32_t shmFormat) {
  switch (shmFormat) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
      return TShmConversion::Xrgb8888;
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
      return TShmConversion::Xbgr8888;
    case WL_SHM_FORMAT_XRGB2101010:
    case WL_SHM_FORMAT_ARGB2101010:
      return TShmConversion::Xrgb2101010;
    case WL_SHM_FORMAT_XBGR2101010:
    case WL_SHM_FORMAT_ABGR2101010:
      return TShmConversion::Xbgr2101010;
    default:
      return TShmConversion::None;
  }
}

int FormatPreference(std::uint32_t shmFormat) {
  switch (ConversionOf(shmFormat)) {
    case TShmConversion::Xrgb8888:
      return 0;
    case TShmConversion::Xbgr8888:
      return 1;
    case TShmConversion::Xrgb2101010:
      return 2;
    case TShmConversion::Xbgr2101010:
      return 3;
    case TShmConversion::None:
      break;
  }
  return -1;
}

std::string ShmFormatName(std::uint32_t shmFormat) {
  // wl_shm's two formats of its own; every other one is its DRM four-character code.
  if (shmFormat == WL_SHM_FORMAT_ARGB8888) return "ARGB8888";
  if (shmFormat == WL_SHM_FORMAT_XRGB8888) return "XRGB8888";
  switch (shmFormat) {
    case WL_SHM_FORMAT_XBGR8888:
      return "XBGR8888";
    case WL_SHM_FORMAT_ABGR8888:
      return "ABGR8888";
    case WL_SHM_FORMAT_XRGB2101010:
      return "XRGB2101010";
    case WL_SHM_FORMAT_ARGB2101010:
      return "ARGB2101010";
    case WL_SHM_FORMAT_XBGR2101010:
      return "XBGR2101010";
    case WL_SHM_FORMAT_ABGR2101010:
      return "ABGR2101010";
    default:
      break;
  }
  std::string code;
  for (int shift = 0; shift < 32; shift += 8) {
    const char c = char((shmFormat >> shift) & 0xFF);
    if (c < 0x20 || c > 0x7E) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08x", unsigned(shmFormat));
      return hex;
    }
    code += c;
  }
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

std::uint32_t ConvertPixel(TShmConversion conversion, std::uint32_t pixel) {
  switch (conversion) {
    case TShmConversion::Xrgb8888:
      return pixel & 0x00FFFFFFu;
    case TShmConversion::Xbgr8888:
      return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    case TShmConversion::Xrgb2101010:  // blue in bits 0-9, green 10-19, red 20-29
      return ((pixel >> 2) & 0xFFu) | (((pixel >> 12) & 0xFFu) << 8) |
             (((pixel >> 22) & 0xFFu) << 16);
    case TShmConversion::Xbgr2101010:  // red in bits 0-9, green 10-19, blue 20-29
      return ((pixel >> 22) & 0xFFu) | (((pixel >> 12) & 0xFFu) << 8) |
             (((pixel >> 2) & 0xFFu) << 16);
    case TShmConversion::None:
      break;
  }
  return 0;
}

TFrameWalk WalkOf(const TFramePixels& frame) {
  // The buffer upright first: a y-inverted buffer's first row in memory is
  // its bottom row.
  const std::ptrdiff_t stride = std::ptrdiff_t(frame.Stride);
  const std::ptrdiff_t row = frame.YInvert ? -stride : stride;
  const std::ptrdiff_t firstRow = frame.YInvert ? stride * (frame.Height - 1) : 0;
  const std::ptrdiff_t right = 4 * std::ptrdiff_t(frame.Width - 1);
  const std::ptrdiff_t bottom = row * (frame.Height - 1);
  // Then the output's transform undone: where each desktop corner and
  // direction lies in the upright buffer. The compositor turned the desktop
  // content counter-clockwise by the transform's angle (after mirroring it
  // left to right, for the flipped ones) to fill the buffer.
  switch (frame.Transform) {
    case WL_OUTPUT_TRANSFORM_NORMAL:
      return {firstRow, 4, row};
    case WL_OUTPUT_TRANSFORM_90:
      return {firstRow + bottom, -row, 4};
    case WL_OUTPUT_TRANSFORM_180:
      return {firstRow + bottom + right, -4, -row};
    case WL_OUTPUT_TRANSFORM_270:
      return {firstRow + right, row, -4};
    case WL_OUTPUT_TRANSFORM_FLIPPED:
      return {firstRow + right, -4, row};
    case WL_OUTPUT_TRANSFORM_FLIPPED_90:
      return {firstRow, row, 4};
    case WL_OUTPUT_TRANSFORM_FLIPPED_180:
      return {firstRow + bottom, 4, -row};
    case WL_OUTPUT_TRANSFORM_FLIPPED_270:
      return {firstRow + bottom + right, -row, -4};
    default:
      return {firstRow, 4, row};
  }
}

namespace {

std::uint32_t Load(const std::uint8_t* at) {
  std::uint32_t pixel;
  std::memcpy(&pixel, at, 4);
  return pixel;
}

void Store(std::uint8_t* at, std::uint32_t pixel) { std::memcpy(at, &pixel, 4); }

#if defined(__SSE2__)
// Four pixels at once, as ConvertPixel does them.
__m128i ConvertFour(TShmConversion conversion, __m128i pixels) {
  const __m128i low = _mm_set1_epi32(0xFF);
  switch (conversion) {
    case TShmConversion::Xrgb8888:
      return _mm_and_si128(pixels, _mm_set1_epi32(0x00FFFFFF));
    case TShmConversion::Xbgr8888:
      return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(pixels, low), 16),
                                       _mm_and_si128(pixels, _mm_set1_epi32(0xFF00))),
                          _mm_and_si128(_mm_srli_epi32(pixels, 16), low));
    case TShmConversion::Xrgb2101010:
    case TShmConversion::Xbgr2101010: {
      const __m128i first = _mm_and_si128(_mm_srli_epi32(pixels, 2), low);  // channel in bits 0-9
      const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 4), _mm_set1_epi32(0xFF00));
      const __m128i third =
          _mm_and_si128(_mm_srli_epi32(pixels, 22), low);  // channel in bits 20-29
      if (conversion == TShmConversion::Xrgb2101010) {
        return _mm_or_si128(_mm_or_si128(first, green), _mm_slli_epi32(third, 16));
      }
      return _mm_or_si128(_mm_or_si128(third, green), _mm_slli_epi32(first, 16));
    }
    case TShmConversion::None:
      break;
  }
  return _mm_setzero_si128();
}
#endif

// One desktop row whose pixels lie side by side in the buffer. The stores
// bypass the caches: the snapshot is far larger than they are.
void ConvertContiguousRow(TShmConversion conversion, const std::uint8_t* from, std::uint8_t* to,
                          int pixels) {
  int i = 0;
#if defined(__SSE2__)
  for (; i < pixels && reinterpret_cast<std::uintptr_t>(to + 4 * i) % 16 != 0; ++i) {
    Store(to + 4 * i, ConvertPixel(conversion, Load(from + 4 * i)));
  }
  for (; i + 8 <= pixels; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i + 16));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i), ConvertFour(conversion, a));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i + 16), ConvertFour(conversion, b));
  }
#endif
  for (; i < pixels; ++i) Store(to + 4 * i, ConvertPixel(conversion, Load(from + 4 * i)));
}

}  // namespace

void ConvertFrameRows(const TFramePixels& frame, std::uint8_t* snapshotBits,
                      std::size_t snapshotStride, int snapshotHeight, int left, int top,
                      int firstRow, int endRow) {
  const TFrameWalk walk = WalkOf(frame);
  const int width = (frame.Transform & 1) ? frame.Height : frame.Width;
  auto target = [&](int row) {
    return snapshotBits + std::size_t(snapshotHeight - 1 - (top + row)) * snapshotStride +
           std::size_t(left) * 4;
  };
  auto source = [&](int x, int row) {
    return frame.Data + walk.Origin + walk.StepX * x + walk.StepY * row;
  };
  if (walk.StepX == 4) {
    for (int row = firstRow; row < endRow; ++row) {
      ConvertContiguousRow(frame.Conversion, source(0, row), target(row), width);
    }
    return;
  }
  // A turned output: a desktop row is a buffer column. Bands of rows, so
  // that each buffer row is read a band's width of pixels at a time.
  constexpr int kBand = 16;
  for (int bandTop = firstRow; bandTop < endRow; bandTop += kBand) {
    const int bandEnd = std::min(bandTop + kBand, endRow);
    for (int x = 0; x < width; ++x) {
      for (int row = bandTop; row < bandEnd; ++row) {
        Store(target(row) + 4 * x, ConvertPixel(frame.Conversion, Load(source(x, row))));
      }
    }
  }
}

void FinishConversion() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}
