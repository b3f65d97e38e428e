#include "platform/linux/services/ClipboardImage.h"

#include <png.h>

#include <cstring>

#include "codecs/output/BmpWriter.h"
#include "codecs/png/PngImage.h"
#include "gfx/Stream.h"

std::vector<std::uint8_t> EncodeClipboardPng(const TBitmap& bitmap) {
  TPNGObject png;
  png.Assign(bitmap);
  TMemoryStream stream;
  png.SaveToStream(stream);
  return std::move(stream.Bytes());
}

std::vector<std::uint8_t> EncodeClipboardBmp(const TBitmap& bitmap) {
  TMemoryStream stream;
  SaveBitmapToStream(bitmap, stream);
  return std::move(stream.Bytes());
}

TClipboardBmpParts ClipboardBmpParts(const TBitmap& bitmap) {
  if (!BmpRowsAreTheBitmaps(bitmap)) return {EncodeClipboardBmp(bitmap), nullptr, 0};
  return {BmpHeadersOf(bitmap), bitmap.Bits(), bitmap.ImageSize()};
}

std::optional<TBitmap> DecodeClipboardPng(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // The simplified API composes BGR rows of exactly the picture's colours.
  image.format = PNG_FORMAT_BGR;
  std::optional<TBitmap> bitmap;
  try {
    bitmap.emplace(int(image.width), int(image.height), TPixelFormat::pf24bit);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  // A negative stride tells libpng the memory holds the bottom row first.
  const auto stride = png_int_32(bitmap->RowStride());
  if (image.height == 0 ||
      !png_image_finish_read(&image, nullptr, bitmap->Bits(), -stride, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return bitmap;
}

namespace {

std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t LittleEndian16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

TPixelFormat FormatOfBmpDepth(int bits) {
  switch (bits) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 24: return TPixelFormat::pf24bit;
    case 32: return TPixelFormat::pf32bit;
    default: return TPixelFormat::pfCustom;
  }
}

}  // namespace

std::optional<TBitmap> DecodeClipboardBmp(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t headers = kBmpFileHeaderSize + kBmpInfoHeaderSize;
  if (bytes.size() < headers || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint8_t* info = bytes.data() + kBmpFileHeaderSize;
  const std::uint32_t pixelOffset = LittleEndian32(bytes.data() + 10);
  const std::uint32_t infoSize = LittleEndian32(info);
  const auto width = std::int32_t(LittleEndian32(info + 4));
  const auto height = std::int32_t(LittleEndian32(info + 8));
  const int bits = LittleEndian16(info + 14);
  const std::uint32_t compression = LittleEndian32(info + 16);
  std::uint32_t colours = LittleEndian32(info + 32);
  const TPixelFormat format = FormatOfBmpDepth(bits);
  // Only what our own writer makes: bottom-up, uncompressed, a plain table.
  if (infoSize < kBmpInfoHeaderSize || width <= 0 || height <= 0 ||
      format == TPixelFormat::pfCustom || compression != kBmpRgb)
    return std::nullopt;
  if (bits <= 8 && colours == 0) colours = 1u << bits;
  if (bits > 8) colours = 0;

  TBitmap bitmap(width, height, format);
  const std::size_t tableStart = kBmpFileHeaderSize + infoSize;
  if (tableStart + std::size_t(colours) * 4 > pixelOffset || pixelOffset > bytes.size() ||
      bytes.size() - pixelOffset < bitmap.ImageSize())
    return std::nullopt;
  std::vector<TRGBQuad> palette(colours);
  if (!palette.empty()) std::memcpy(palette.data(), bytes.data() + tableStart, palette.size() * 4);
  bitmap.SetPalette(std::move(palette));
  std::memcpy(bitmap.Bits(), bytes.data() + pixelOffset, bitmap.ImageSize());
  return bitmap;
}
