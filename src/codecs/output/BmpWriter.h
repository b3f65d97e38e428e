#pragma once
// The BMP file of a bitmap (what TBitmap SaveToStream writes): file header,
// 40-byte info header, bit masks or colour table, then the bottom-up rows
// exactly as the bitmap holds them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;
class TStream;

constexpr std::uint32_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpRgb = 0;        // compression: none
constexpr std::uint32_t kBmpBitFields = 3;  // compression: bit masks follow the header

// The sizes and header values of a bitmap's BMP file.
struct TBmpLayout {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;  // as written: 1, 4, 8, 16, 24 or 32
  std::uint32_t Compression = kBmpRgb;
  std::uint32_t Masks[3] = {0, 0, 0};  // red, green, blue; for kBmpBitFields
  std::uint32_t ColorsUsed = 0;        // colour-table entries (8 bits and fewer)
  std::uint32_t InfoSize = 0;          // info header + masks or colour table
  std::uint32_t RowSize = 0;           // bytes per row, a multiple of 4
  std::uint32_t ImageSize = 0;
  std::uint32_t FileSize = 0;
  std::uint32_t PixelOffset = 0;
};

// The layout for a bitmap of `width` x `height` pixels, `bitsPerPixel` as the
// bitmap reports them (15 for 5-5-5 words) and `paletteEntries` colour-table
// entries. Raises EInvalidGraphic for a depth BMP cannot hold and when the
// file would exceed the 4 GiB its 32-bit size fields can describe.
TBmpLayout BmpLayoutFor(int width, int height, int bitsPerPixel, std::size_t paletteEntries);
TBmpLayout BmpLayoutOf(const TBitmap& bitmap);

// Writes the whole file to `stream` (checked writes: a short one raises).
// A bitmap BMP cannot hold raises before anything is written.
void SaveBitmapToStream(const TBitmap& bitmap, TStream& stream);

// The file's bytes before its pixel rows: file and info header, masks or
// colour table. Raises as SaveBitmapToStream does.
std::vector<std::uint8_t> BmpHeadersOf(const TBitmap& bitmap);
// Whether the file's pixel rows are the bitmap's memory as it is (rows of
// the file's size whose padding is zero), so that they need no copy.
bool BmpRowsAreTheBitmaps(const TBitmap& bitmap);
