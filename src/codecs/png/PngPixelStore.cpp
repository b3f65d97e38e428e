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

void StoreTruecolourRow(const TBitmap& bitmap, int y, std::uint8_t* out) {
  const int width = bitmap.Width();
  const std::uint8_t* in = bitmap.ScanLine(y);
  switch (bitmap.BitsPerPixel()) {
    case 24:
      std::memcpy(out, in, std::size_t(width) * 3);
      return;
    case 32:
      // Four bytes per copy, three kept: the next pixel overwrites the
      // fourth. The last pixel copies exactly three.
      for (int x = 0; x + 1 < width; ++x, in += 4, out += 3) std::memcpy(out, in, 4);
      std::memcpy(out, in, 3);
      return;
    default:  // 15 and 16 bits: widened as the bitmap itself reads its pixels
      for (int x = 0; x < width; ++x, out += 3) {
        const TColor color = bitmap.Pixel(x, y);
        out[0] = GetBValue(color);
        out[1] = GetGValue(color);
        out[2] = GetRValue(color);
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
