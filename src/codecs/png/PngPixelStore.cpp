#include "codecs/png/PngPixelStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"

namespace {

constexpr int ColourTypeTruecolour = 2;

std::vector<std::uint8_t> AllocateStore(std::size_t rowStride, int height) {
  if (height > 0 && rowStride > std::numeric_limits<std::size_t>::max() / std::size_t(height))
    throw EOutOfMemory("The PNG pixel store does not fit in memory.");
  try {
    return std::vector<std::uint8_t>(rowStride * std::size_t(height));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Not enough memory for the PNG pixel store.");
  }
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define FRAMLET_PNG_SSSE3 1
// Four pixels per byte shuffle, sixteen bytes read and written (twelve of
// them pixels; the rest is the next pixels' place, written again). At least
// two pixels are left to the plain loop, so neither side leaves its row.
// Returns the pixels done.
__attribute__((target("ssse3"))) int SwapShuffled(const std::uint8_t*& in, int bytesPerPixel,
                                                  int width, std::uint8_t*& out) {
  const __m128i order = bytesPerPixel == 4
                            ? _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1)
                            : _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, -1, -1, -1, -1);
  const std::size_t step = std::size_t(4 * bytesPerPixel);
  int x = 0;
  for (; x + 6 <= width; x += 4, in += step, out += 12) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
  }
  return x;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// Blue, green, red (and a fourth byte) in, red, green, blue out.
void SwapToRgb(const std::uint8_t* in, int bytesPerPixel, int width, std::uint8_t* out) {
  int x = 0;
#if defined(FRAMLET_PNG_SSSE3)
  if (HasSsse3()) x = SwapShuffled(in, bytesPerPixel, width, out);
#endif
  if (bytesPerPixel == 4) {
    // Four pixels at a time through 32-bit words (little-endian, as the
    // bytes lie in memory): sixteen bytes read, twelve written.
    for (; x + 4 <= width; x += 4, in += 16, out += 12) {
      std::uint32_t p[4];
      std::memcpy(p, in, 16);
      for (std::uint32_t& pixel : p)
        pixel = ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
      const std::uint32_t w[3] = {p[0] | (p[1] << 24), (p[1] >> 8) | (p[2] << 16),
                                  (p[2] >> 16) | (p[3] << 8)};
      std::memcpy(out, w, 12);
    }
  }
  for (; x < width; ++x, in += bytesPerPixel, out += 3) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
  }
}

void StoreTruecolourRow(const TBitmap& bitmap, int y, std::uint8_t* out) {
  const int width = bitmap.Width();
  const std::uint8_t* in = bitmap.ScanLine(y);
  switch (bitmap.BitsPerPixel()) {
    case 24:
    case 32:
      SwapToRgb(in, bitmap.BitsPerPixel() / 8, width, out);
      return;
    default:  // 15 and 16 bits: widened as the bitmap itself reads its pixels
      for (int x = 0; x < width; ++x, out += 3) {
        const TColor color = bitmap.Pixel(x, y);
        out[0] = GetRValue(color);
        out[1] = GetGValue(color);
        out[2] = GetBValue(color);
      }
      return;
  }
}

void StoreIndexedRow(const TBitmap& bitmap, int y, int storedBits, std::uint8_t* out) {
  const std::uint8_t* in = bitmap.ScanLine(y);
  if (bitmap.BitsPerPixel() == 2 && storedBits == 4) {
    WidenTwoBitRow(in, bitmap.Width(), out);
    return;
  }
  std::memcpy(out, in, (std::size_t(bitmap.Width()) * std::size_t(storedBits) + 7) / 8);
}

void CopyColourTable(const TBitmap& bitmap, std::array<TRGBQuad, 256>& table) {
  const std::vector<TRGBQuad>& palette = bitmap.Palette();
  const std::size_t count = std::min(palette.size(), table.size());
  for (std::size_t i = 0; i < count; ++i)
    table[i] = TRGBQuad{palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed, 0};
}

}  // namespace

void WidenTwoBitRow(const std::uint8_t* in, int width, std::uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const int index = (in[x / 4] >> (6 - 2 * (x % 4))) & 0x03;
    if (x % 2 == 0)
      out[x / 2] = std::uint8_t(index << 4);
    else
      out[x / 2] |= std::uint8_t(index);
  }
}

int StoredBitsPerPixel(int colourType, int bitDepth) {
  if (colourType == ColourTypeTruecolour) return 24;
  return bitDepth == 2 ? 4 : bitDepth;
}

TPngPixelStore BuildPixelStore(const TBitmap& bitmap, int colourType, int bitDepth) {
  TPngPixelStore store;
  store.Width = bitmap.Width();
  store.Height = bitmap.Height();
  store.BitsPerPixel = StoredBitsPerPixel(colourType, bitDepth);
  store.IsPaletted = colourType != ColourTypeTruecolour;
  store.RowStride = RowStrideOf(store.Width, store.BitsPerPixel);
  store.PixelStore = AllocateStore(store.RowStride, store.Height);

  for (int y = 0; y < store.Height; ++y) {
    std::uint8_t* row =
        store.PixelStore.data() + std::size_t(store.Height - 1 - y) * store.RowStride;
    if (store.IsPaletted)
      StoreIndexedRow(bitmap, y, store.BitsPerPixel, row);
    else
      StoreTruecolourRow(bitmap, y, row);
  }
  if (store.IsPaletted) CopyColourTable(bitmap, store.ColourTable);
  return store;
}

TPngPixelStore BorrowPixelStore(const TBitmap& bitmap, int colourType, int bitDepth) {
  const int bits = bitmap.BitsPerPixel();
  if (colourType != ColourTypeTruecolour || (bits != 24 && bits != 32))
    return BuildPixelStore(bitmap, colourType, bitDepth);
  TPngPixelStore store;
  store.Width = bitmap.Width();
  store.Height = bitmap.Height();
  store.BitsPerPixel = StoredBitsPerPixel(colourType, bitDepth);
  store.RowStride = RowStrideOf(store.Width, store.BitsPerPixel);
  store.Borrowed = &bitmap;
  return store;
}

void BorrowedRow(const TPngPixelStore& store, int y, std::uint8_t* out) {
  const TBitmap& bitmap = *store.Borrowed;
  SwapToRgb(bitmap.ScanLine(y), bitmap.BitsPerPixel() / 8, bitmap.Width(), out);
}
