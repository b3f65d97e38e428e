#include "platform/linux/services/BitmapTransfer.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gfx/Errors.h"
#include "gfx/PixelMemory.h"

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

namespace {

// The bitmap a flat image describes, with its colour table and without its
// pixels; the offset of the pixels in the image.
TBitmap BitmapOfHeader(const std::uint8_t* data, std::size_t size, std::size_t& pixelOffset) {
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
  pixelOffset = sizeof header + paletteBytes;
  return bitmap;
}

// A private mapping of a file, unmapped with the bitmap that adopted it.
class TMappedPixels : public IPixelMemory {
 public:
  TMappedPixels(void* mapping, std::size_t size, std::size_t pixelOffset)
      : mapping_(mapping), size_(size), pixelOffset_(pixelOffset) {}
  ~TMappedPixels() override { ::munmap(mapping_, size_); }
  TMappedPixels(const TMappedPixels&) = delete;
  TMappedPixels& operator=(const TMappedPixels&) = delete;
  std::uint8_t* Data() override { return static_cast<std::uint8_t*>(mapping_) + pixelOffset_; }

 private:
  void* mapping_;
  std::size_t size_;
  std::size_t pixelOffset_;
};

}  // namespace

TBitmap MapBitmapImage(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size <= 0) throw EReadError("No bitmap image");
  const auto size = std::size_t(status.st_size);
  // Private and writable: the bitmap may write its own pixels, never the file.
  void* mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) throw EReadError("Cannot map the bitmap image");
  std::unique_ptr<TMappedPixels> pixels;
  TBitmap bitmap;
  try {
    std::size_t pixelOffset = 0;
    bitmap = BitmapOfHeader(static_cast<const std::uint8_t*>(mapping), size, pixelOffset);
    pixels = std::make_unique<TMappedPixels>(mapping, size, pixelOffset);
  } catch (...) {
    ::munmap(mapping, size);
    throw;
  }
  // From here the mapping belongs to `pixels`.
  if (!bitmap.Empty()) bitmap.AdoptPixels(std::move(pixels));
  return bitmap;
}
