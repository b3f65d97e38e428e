#include "codecs/output/BmpWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

// Rows are written in pieces of about this size when their padding must be
// cleaned first; otherwise the pixels go out in one write.
constexpr std::size_t kCopyChunkSize = 1 << 20;

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

void PutDWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(std::uint8_t(value >> shift));
  }
}

std::vector<std::uint8_t> FileHeader(const TBmpLayout& layout) {
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutDWord(out, layout.FileSize);
  PutWord(out, 0);  // reserved
  PutWord(out, 0);  // reserved
  PutDWord(out, layout.PixelOffset);
  return out;
}

void AppendInfoHeader(std::vector<std::uint8_t>& out, const TBmpLayout& layout) {
  PutDWord(out, kBmpInfoHeaderSize);
  PutDWord(out, std::uint32_t(layout.Width));
  PutDWord(out, std::uint32_t(layout.Height));  // positive: bottom-up rows
  PutWord(out, 1);                              // planes
  PutWord(out, std::uint16_t(layout.BitsPerPixel));
  PutDWord(out, layout.Compression);
  PutDWord(out, layout.ImageSize);
  PutDWord(out, 0);  // horizontal resolution
  PutDWord(out, 0);  // vertical resolution
  PutDWord(out, layout.ColorsUsed);
  PutDWord(out, 0);  // colours important
}

// Entries beyond the bitmap's own table (an indexed bitmap without one) are
// black, which is what such indices read as.
void AppendColorTable(std::vector<std::uint8_t>& out, const TBmpLayout& layout,
                      const std::vector<TRGBQuad>& palette) {
  for (std::uint32_t index = 0; index < layout.ColorsUsed; ++index) {
    const TRGBQuad entry = index < palette.size() ? palette[index] : TRGBQuad{};
    out.push_back(entry.rgbBlue);
    out.push_back(entry.rgbGreen);
    out.push_back(entry.rgbRed);
    out.push_back(0);
  }
}

std::vector<std::uint8_t> Headers(const TBitmap& bitmap, const TBmpLayout& layout) {
  std::vector<std::uint8_t> out = FileHeader(layout);
  AppendInfoHeader(out, layout);
  if (layout.Compression == kBmpBitFields) {
    for (std::uint32_t mask : layout.Masks) {
      PutDWord(out, mask);
    }
  }
  AppendColorTable(out, layout, bitmap.Palette());
  return out;
}

// Bytes of a row that carry pixels; the rest is padding.
std::size_t UsedRowBytes(const TBmpLayout& layout) {
  return (std::size_t(layout.Width) * std::size_t(layout.BitsPerPixel) + 7) / 8;
}

bool PaddingIsClean(const TBitmap& bitmap, const TBmpLayout& layout) {
  const std::size_t used = UsedRowBytes(layout);
  if (used == layout.RowSize) {
    return true;
  }
  const std::uint8_t* row = bitmap.Bits();
  for (int y = 0; y < layout.Height; ++y, row += bitmap.RowStride()) {
    for (std::size_t i = used; i < layout.RowSize; ++i) {
      if (row[i] != 0) {
        return false;
      }
    }
  }
  return true;
}

bool RowsAreTheBitmaps(const TBitmap& bitmap, const TBmpLayout& layout) {
  return bitmap.RowStride() == layout.RowSize && PaddingIsClean(bitmap, layout);
}

// Rows copied into a buffer with zero padding, a chunk of rows per write.
void WriteRowsPadded(const TBitmap& bitmap, const TBmpLayout& layout, TStream& stream) {
  const std::size_t used = std::min(UsedRowBytes(layout), bitmap.RowStride());
  const std::size_t rowsPerChunk = std::max<std::size_t>(1, kCopyChunkSize / layout.RowSize);
  std::vector<std::uint8_t> chunk(rowsPerChunk * layout.RowSize);
  const std::uint8_t* source = bitmap.Bits();
  int row = 0;
  while (row < layout.Height) {
    const std::size_t rows = std::min<std::size_t>(rowsPerChunk, std::size_t(layout.Height - row));
    std::fill(chunk.begin(), chunk.end(), std::uint8_t(0));
    for (std::size_t i = 0; i < rows; ++i, source += bitmap.RowStride()) {
      std::memcpy(chunk.data() + i * layout.RowSize, source, used);
    }
    stream.WriteBuffer(chunk.data(), rows * layout.RowSize);
    row += int(rows);
  }
}

void WritePixels(const TBitmap& bitmap, const TBmpLayout& layout, TStream& stream) {
  if (layout.ImageSize == 0) {
    return;
  }
  if (RowsAreTheBitmaps(bitmap, layout)) {
    stream.WriteBuffer(bitmap.Bits(), layout.ImageSize);
  } else {
    WriteRowsPadded(bitmap, layout, stream);
  }
}

}  // namespace

std::vector<std::uint8_t> BmpHeadersOf(const TBitmap& bitmap) {
  return Headers(bitmap, BmpLayoutOf(bitmap));
}

bool BmpRowsAreTheBitmaps(const TBitmap& bitmap) {
  return RowsAreTheBitmaps(bitmap, BmpLayoutOf(bitmap));
}

TBmpLayout BmpLayoutOf(const TBitmap& bitmap) {
  const int bitsPerPixel =
      bitmap.PixelFormat() == TPixelFormat::pf15bit ? 15 : bitmap.BitsPerPixel();
  return BmpLayoutFor(bitmap.Width(), bitmap.Height(), bitsPerPixel, bitmap.Palette().size());
}

TBmpLayout BmpLayoutFor(int width, int height, int bitsPerPixel, std::size_t paletteEntries) {
  TBmpLayout layout;
  layout.Width = std::max(width, 0);
  layout.Height = std::max(height, 0);
  std::uint64_t infoSize = kBmpInfoHeaderSize;
  if (bitsPerPixel == 15) {
    layout.BitsPerPixel = 16;  // 5-5-5 is what 16 bits without masks mean
  } else if (bitsPerPixel == 16) {
    layout.BitsPerPixel = 16;
    layout.Compression = kBmpBitFields;
    layout.Masks[0] = 0xF800;
    layout.Masks[1] = 0x07E0;
    layout.Masks[2] = 0x001F;
    infoSize += 12;
  } else if (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8) {
    layout.BitsPerPixel = bitsPerPixel;
    const std::size_t capacity = std::size_t(1) << bitsPerPixel;
    const std::size_t entries = std::min(paletteEntries, capacity);
    layout.ColorsUsed = std::uint32_t(entries == 0 ? capacity : entries);
    infoSize += 4 * std::uint64_t(layout.ColorsUsed);
  } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
    layout.BitsPerPixel = bitsPerPixel;
  } else {
    throw EInvalidGraphic("Bitmap with " + std::to_string(bitsPerPixel) +
                          " bits per pixel cannot be written as BMP");
  }

  const std::uint64_t rowSize =
      (std::uint64_t(layout.Width) * std::uint64_t(layout.BitsPerPixel) + 31) / 32 * 4;
  const std::uint64_t imageSize = rowSize * std::uint64_t(layout.Height);
  const std::uint64_t fileSize = kBmpFileHeaderSize + infoSize + imageSize;
  if (fileSize > 0xFFFFFFFFu) {
    throw EInvalidGraphic("Bitmap of " + std::to_string(layout.Width) + " x " +
                          std::to_string(layout.Height) + " pixels is too large for a BMP file");
  }
  layout.InfoSize = std::uint32_t(infoSize);
  layout.RowSize = std::uint32_t(rowSize);
  layout.ImageSize = std::uint32_t(imageSize);
  layout.FileSize = std::uint32_t(fileSize);
  layout.PixelOffset = std::uint32_t(kBmpFileHeaderSize + infoSize);
  return layout;
}

void SaveBitmapToStream(const TBitmap& bitmap, TStream& stream) {
  const TBmpLayout layout = BmpLayoutOf(bitmap);
  const std::vector<std::uint8_t> headers = Headers(bitmap, layout);
  stream.WriteBuffer(headers.data(), headers.size());
  WritePixels(bitmap, layout, stream);
}
