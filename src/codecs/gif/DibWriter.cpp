#include "codecs/gif/DibWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "codecs/gif/GifException.h"
#include "gfx/Errors.h"

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr int ColorTableEntries = 256;

void PutWord(std::uint8_t* at, std::uint32_t value) {
  at[0] = std::uint8_t(value);
  at[1] = std::uint8_t(value >> 8);
}
void PutDWord(std::uint8_t* at, std::uint32_t value) {
  PutWord(at, value);
  PutWord(at + 2, value >> 16);
}
std::uint32_t GetWord(const std::uint8_t* at) { return at[0] | (std::uint32_t(at[1]) << 8); }
std::uint32_t GetDWord(const std::uint8_t* at) { return GetWord(at) | (GetWord(at + 2) << 16); }
}  // namespace

TDIBWriter::TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
                       const std::vector<TRGBQuad>& palette)
    : target_(target), width_(width), height_(height) {
  if (format == TPixelFormat::pf8bit)
    bitsPerPixel_ = 8;
  else if (format == TPixelFormat::pf24bit)
    bitsPerPixel_ = 24;
  else
    throw GIFException("Unsupported PixelFormat");
  if (width <= 0 || height <= 0) throw GIFException("Invalid image dimensions");

  const std::size_t tableSize = bitsPerPixel_ == 8 ? 4 * std::size_t(ColorTableEntries) : 0;
  pixelOffset_ = FileHeaderSize + InfoHeaderSize + tableSize;
  const std::uint64_t stride = (std::uint64_t(width) * std::uint64_t(bitsPerPixel_) + 31) / 32 * 4;
  const std::uint64_t fileSize = pixelOffset_ + stride * std::uint64_t(height);
  if (fileSize > std::numeric_limits<std::uint32_t>::max() ||
      fileSize > std::numeric_limits<std::size_t>::max() / 2)
    throw EOutOfMemory("Failed to allocate memory for GIF DIB");
  rowStride_ = std::size_t(stride);
  try {
    file_.assign(std::size_t(fileSize), 0);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Failed to allocate memory for GIF DIB");
  }

  std::uint8_t* header = file_.data();
  header[0] = 'B';
  header[1] = 'M';
  PutDWord(header + 2, std::uint32_t(fileSize));
  PutDWord(header + 10, std::uint32_t(pixelOffset_));
  std::uint8_t* info = header + FileHeaderSize;
  PutDWord(info, InfoHeaderSize);
  PutDWord(info + 4, std::uint32_t(width));
  PutDWord(info + 8, std::uint32_t(height));  // positive: rows stored bottom-up
  PutWord(info + 12, 1);                      // planes
  PutWord(info + 14, std::uint32_t(bitsPerPixel_));
  // compression, image size and resolution stay 0
  if (bitsPerPixel_ == 8) {
    const int entries = int(std::min<std::size_t>(palette.size(), ColorTableEntries));
    PutDWord(info + 32, ColorTableEntries);      // colours used
    PutDWord(info + 36, std::uint32_t(entries));  // important colours
    std::uint8_t* table = info + InfoHeaderSize;
    for (int i = 0; i < entries; ++i, table += 4) {
      const TRGBQuad& entry = palette[std::size_t(i)];
      table[0] = entry.rgbBlue;
      table[1] = entry.rgbGreen;
      table[2] = entry.rgbRed;
    }
  }
}

std::uint8_t* TDIBWriter::ScanLine(int y) {
  if (file_.empty()) throw GIFException("Image has no DIB");
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return file_.data() + pixelOffset_ + std::size_t(height_ - 1 - y) * rowStride_;
}

void TDIBWriter::Finish() {
  std::vector<std::uint8_t> file = std::move(file_);
  file_.clear();
  LoadBitmapFromDIBFile(target_, file);
}

void LoadBitmapFromDIBFile(TBitmap& bitmap, const std::vector<std::uint8_t>& file) {
  auto invalid = [] { return EInvalidGraphic("Invalid bitmap"); };
  if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M')
    throw invalid();
  const std::uint8_t* info = file.data() + FileHeaderSize;
  const std::uint32_t pixelOffset = GetDWord(file.data() + 10);
  const std::uint32_t infoSize = GetDWord(info);
  const auto width = std::int32_t(GetDWord(info + 4));
  const auto height = std::int32_t(GetDWord(info + 8));
  const std::uint32_t bitCount = GetWord(info + 14);
  const std::uint32_t compression = GetDWord(info + 16);
  if (infoSize != InfoHeaderSize || width <= 0 || height <= 0 || GetWord(info + 12) != 1 ||
      (bitCount != 8 && bitCount != 24) || compression != 0)
    throw invalid();

  std::uint32_t colors = 0;
  if (bitCount == 8) {
    colors = GetDWord(info + 32);
    if (colors == 0 || colors > ColorTableEntries) colors = ColorTableEntries;
  }
  const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
  const std::uint64_t tableEnd = FileHeaderSize + InfoHeaderSize + 4 * std::uint64_t(colors);
  if (pixelOffset < tableEnd || pixelOffset + stride * std::uint64_t(height) > file.size())
    throw invalid();

  std::vector<TRGBQuad> palette(colors);
  const std::uint8_t* table = info + InfoHeaderSize;
  for (std::uint32_t i = 0; i < colors; ++i, table += 4)
    palette[i] = TRGBQuad{table[0], table[1], table[2], 0};

  bitmap.SetSize(0, 0);
  bitmap.SetPixelFormat(bitCount == 8 ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  bitmap.SetSize(width, height);
  if (bitCount == 8) bitmap.SetPalette(std::move(palette));
  const std::size_t rowBytes = std::min<std::size_t>(std::size_t(stride), bitmap.RowStride());
  const std::uint8_t* row = file.data() + pixelOffset;  // bottom row first
  for (int y = height - 1; y >= 0; --y, row += stride) std::memcpy(bitmap.ScanLine(y), row, rowBytes);
}
