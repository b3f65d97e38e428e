#include "platform/linux/services/BitmapTransfer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gfx/Errors.h"

namespace {

constexpr char Tag[4] = {'F', 'R', 'B', '1'};

struct THeader {
  char Tag[4];
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t BitsPerPixel;
  std::uint32_t PaletteEntries;
  std::uint32_t Reserved;  // keeps ImageSize aligned without hidden padding
  std::uint64_t ImageSize;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= std::size_t(written);
  }
  return true;
}

TPixelFormat FormatOfDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 15: return TPixelFormat::pf15bit;
    case 16: return TPixelFormat::pf16bit;
    case 24: return TPixelFormat::pf24bit;
    case 32: return TPixelFormat::pf32bit;
    default: throw EReadError("Bitmap image with an unknown depth");
  }
}

}  // namespace

bool WriteBitmapImage(int fd, const TBitmap& bitmap) {
  THeader header{};
  std::memcpy(header.Tag, Tag, sizeof Tag);
  header.Width = bitmap.Width();
  header.Height = bitmap.Height();
  header.BitsPerPixel = bitmap.BitsPerPixel();
  header.PaletteEntries = std::uint32_t(bitmap.Palette().size());
  header.ImageSize = bitmap.ImageSize();
  return WriteAll(fd, &header, sizeof header) &&
         WriteAll(fd, bitmap.Palette().data(), bitmap.Palette().size() * sizeof(TRGBQuad)) &&
         WriteAll(fd, bitmap.Bits(), bitmap.ImageSize());
}

TBitmap ReadBitmapImage(const std::uint8_t* data, std::size_t size) {
  THeader header{};
  if (size < sizeof header) throw EReadError("Bitmap image too short");
  std::memcpy(&header, data, sizeof header);
  if (std::memcmp(header.Tag, Tag, sizeof Tag) != 0) throw EReadError("Not a bitmap image");
  if (header.Width < 0 || header.Height < 0 || header.PaletteEntries > 256)
    throw EReadError("Bitmap image with impossible sizes");

  TBitmap bitmap;
  bitmap.SetPixelFormat(FormatOfDepth(header.BitsPerPixel));
  bitmap.SetSize(header.Width, header.Height);
  const std::size_t paletteBytes = header.PaletteEntries * sizeof(TRGBQuad);
  if (header.ImageSize != bitmap.ImageSize() || size != sizeof header + paletteBytes + header.ImageSize)
    throw EReadError("Bitmap image whose sizes do not add up");

  std::vector<TRGBQuad> palette(header.PaletteEntries);
  if (paletteBytes > 0) std::memcpy(palette.data(), data + sizeof header, paletteBytes);
  bitmap.SetPalette(std::move(palette));
  if (header.ImageSize > 0)
    std::memcpy(bitmap.Bits(), data + sizeof header + paletteBytes, header.ImageSize);
  return bitmap;
}
