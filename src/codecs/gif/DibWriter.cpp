#include "codecs/gif/DibWriter.h"

#include <algorithm>
#include <limits>

#include "codecs/gif/GifException.h"
#include "gfx/Errors.h"

namespace {
constexpr std::size_t ColorTableEntries = 256;
constexpr char AllocationFailure[] = "Failed to allocate memory for GIF DIB";
}  // namespace

std::vector<TRGBQuad> DibColorTable(const std::vector<TRGBQuad>& palette) {
  std::vector<TRGBQuad> table(ColorTableEntries);
  std::copy_n(palette.begin(), std::min(palette.size(), ColorTableEntries), table.begin());
  for (TRGBQuad& entry : table) entry.rgbReserved = 0;
  return table;
}

TDIBWriter::TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
                       const std::vector<TRGBQuad>& palette)
    : target_(target), width_(width), height_(height) {
  if (format != TPixelFormat::pf8bit && format != TPixelFormat::pf24bit)
    throw GIFException("Unsupported PixelFormat");
  if (width <= 0 || height <= 0) throw GIFException("Invalid image dimensions");

  // A device-independent bitmap's image size is a 32-bit field.
  const int bitsPerPixel = format == TPixelFormat::pf8bit ? 8 : 24;
  const std::uint64_t stride = (std::uint64_t(width) * std::uint64_t(bitsPerPixel) + 31) / 32 * 4;
  if (stride * std::uint64_t(height) > std::numeric_limits<std::uint32_t>::max())
    throw EOutOfMemory(AllocationFailure);

  target.SetSize(0, 0);
  target.SetPixelFormat(format);
  try {
    target.SetSize(width, height);
  } catch (const EOutOfMemory&) {
    throw EOutOfMemory(AllocationFailure);
  }
  if (format == TPixelFormat::pf8bit) target.SetPalette(DibColorTable(palette));
}

std::uint8_t* TDIBWriter::ScanLine(int y) {
  if (finished_) throw GIFException("Image has no DIB");
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return target_.ScanLine(y);
}
