#include "codecs/png/PngPixelStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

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

// Blue, green, red (and a fourth byte) in, red, green, blue out.
void SwapToRgb(const std::uint8_t* in, int bytesPerPixel, int width, std::uint8_t* out) {
  int x = 0;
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
