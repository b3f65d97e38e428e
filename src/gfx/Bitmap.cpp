#include "gfx/Bitmap.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "gfx/Canvas.h"
#include "gfx/Errors.h"
#include "gfx/Palettes.h"
#include "gfx/PixelCodec.h"

using gfx_detail::DecodeColor;
using gfx_detail::ReadRaw;
using gfx_detail::StorageBitsOf;
using gfx_detail::TColorEncoder;
using gfx_detail::WriteRaw;

namespace {

// The largest pixel area we allocate: a device-independent bitmap's image
// size is a 32-bit field, and a 32-bit process cannot hold more anyway.
constexpr std::uint64_t kMaxImageBytes = std::uint64_t(std::numeric_limits<std::int32_t>::max());

TDeviceFormat& DeviceFormatStore() {
  static TDeviceFormat format;
  return format;
}

bool IsValidDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

std::uint64_t RowBytes(int width, int bitsPerPixel) {
  const auto bits = std::uint64_t(width) * std::uint64_t(StorageBitsOf(bitsPerPixel));
  return (bits + 31) / 32 * 4;
}

[[noreturn]] void RaiseOutOfMemory(int width, int height, int bitsPerPixel) {
  const std::uint64_t row = RowBytes(width, bitsPerPixel);
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
  const std::string bytes = height != 0 && row > limit / std::uint64_t(height)
                                ? "more than " + std::to_string(limit)
                                : std::to_string(row * std::uint64_t(height));
  throw EOutOfMemory("Out of memory: a bitmap of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels at " + std::to_string(bitsPerPixel) +
                     " bits per pixel (" + bytes + " bytes) cannot be allocated");
}

// A zeroed pixel buffer for the given size; raises before allocating when the
// byte count is too large, and turns a failed allocation into EOutOfMemory.
gfx_detail::TPixelBuffer AllocatePixels(int width, int height, int bitsPerPixel,
                                        std::size_t& rowStride) {
  const std::uint64_t row = RowBytes(width, bitsPerPixel);
  if (height != 0 && row > kMaxImageBytes / std::uint64_t(height)) {
    RaiseOutOfMemory(width, height, bitsPerPixel);
  }
  const std::uint64_t total = row * std::uint64_t(height);
  if (total > kMaxImageBytes || total > std::numeric_limits<std::size_t>::max()) {
    RaiseOutOfMemory(width, height, bitsPerPixel);
  }
  try {
    gfx_detail::TPixelBuffer pixels{std::size_t(total)};
    rowStride = std::size_t(row);
    return pixels;
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(width, height, bitsPerPixel);
  }
}

std::size_t MaxEntries(int bitsPerPixel) { return std::size_t(1) << bitsPerPixel; }

}  // namespace

void SetDeviceFormat(const TDeviceFormat& format) {
  if (!IsValidDepth(format.BitsPerPixel)) {
    throw EInvalidGraphicOperation(
        "Unsupported device depth: " + std::to_string(format.BitsPerPixel) + " bits per pixel");
  }
  DeviceFormatStore() = format;
}

const TDeviceFormat& DeviceFormat() { return DeviceFormatStore(); }

int BitsPerPixelOf(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pfDevice:
      return DeviceFormat().BitsPerPixel;
    case TPixelFormat::pf1bit:
      return 1;
    case TPixelFormat::pf4bit:
      return 4;
    case TPixelFormat::pf8bit:
      return 8;
    case TPixelFormat::pf15bit:
      return 15;
    case TPixelFormat::pf16bit:
      return 16;
    case TPixelFormat::pf24bit:
      return 24;
    case TPixelFormat::pf32bit:
      return 32;
    case TPixelFormat::pfCustom:
      break;
  }
  return 0;
}

std::size_t RowStrideOf(int width, int bitsPerPixel) {
  const std::uint64_t row = RowBytes(width < 0 ? 0 : width, bitsPerPixel);
  if (row > std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max())) {
    throw EOutOfMemory("Out of memory: a row of " + std::to_string(width) + " pixels at " +
                       std::to_string(bitsPerPixel) + " bits per pixel does not fit in memory");
  }
  return std::size_t(row);
}

namespace {

// The palette an indexed bitmap of `format` starts with.
std::vector<TRGBQuad> InitialPalette(TPixelFormat format, int bitsPerPixel) {
  if (!gfx_detail::IsIndexed(bitsPerPixel)) return {};
  if (format == TPixelFormat::pfDevice) {
    const std::vector<TRGBQuad>& device = DeviceFormat().Palette;
    if (!device.empty() && device.size() <= MaxEntries(bitsPerPixel)) return device;
  }
  return DefaultPaletteOf(bitsPerPixel);
}

}  // namespace

TBitmap::TBitmap() : bitsPerPixel_(DeviceFormat().BitsPerPixel) {
  palette_ = InitialPalette(format_, bitsPerPixel_);
}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
  if (format != TPixelFormat::pfDevice) SetPixelFormat(format);
  SetSize(width, height);
}

TBitmap::~TBitmap() = default;

TBitmap::TBitmap(const TBitmap& other)
    : Transparent(other.Transparent),
      TransparentColor(other.TransparentColor),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      bitsPerPixel_(other.bitsPerPixel_),
      rowStride_(other.rowStride_),
      pixels_(other.pixels_),
      palette_(other.palette_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    // Copy first so a failed allocation leaves this bitmap as it was.
    gfx_detail::TPixelBuffer pixels = other.pixels_;
    std::vector<TRGBQuad> palette = other.palette_;
    pixels_ = std::move(pixels);
    palette_ = std::move(palette);
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    bitsPerPixel_ = other.bitsPerPixel_;
    rowStride_ = other.rowStride_;
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
  }
  return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : Transparent(other.Transparent),
      TransparentColor(other.TransparentColor),
      format_(other.format_),
      bitsPerPixel_(other.bitsPerPixel_) {
  TakePixels(other);
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this != &other) {
    format_ = other.format_;
    bitsPerPixel_ = other.bitsPerPixel_;
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
    TakePixels(other);
  }
  return *this;
}

void TBitmap::TakePixels(TBitmap& other) noexcept {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  rowStride_ = std::exchange(other.rowStride_, 0);
  pixels_ = std::move(other.pixels_);
  palette_ = std::move(other.palette_);
  other.pixels_.clear();
  other.palette_.clear();
}

void TBitmap::SetSize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  std::size_t stride = 0;
  gfx_detail::TPixelBuffer pixels = AllocatePixels(width, height, bitsPerPixel_, stride);
  pixels_ = std::move(pixels);
  rowStride_ = stride;
  width_ = width;
  height_ = height;
}

void TBitmap::AdoptPixels(std::unique_ptr<IPixelMemory> memory) {
  if (!memory || memory->Data() == nullptr || Empty()) {
    throw EInvalidGraphicOperation("No pixel memory to adopt");
  }
  pixels_ = gfx_detail::TPixelBuffer(std::move(memory), pixels_.size());
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == TPixelFormat::pfCustom) {
    throw EInvalidGraphicOperation("Unsupported pixel format");
  }
  const int targetBits = BitsPerPixelOf(format);
  const bool targetIndexed = gfx_detail::IsIndexed(targetBits);
  const bool sourceIndexed = gfx_detail::IsIndexed(bitsPerPixel_);

  std::vector<TRGBQuad> targetPalette;
  if (targetIndexed) {
    // An indexed bitmap keeps its table when the new depth can address all of
    // it, so its colours survive exactly; otherwise the target's default.
    if (sourceIndexed && !palette_.empty() && palette_.size() <= MaxEntries(targetBits)) {
      targetPalette = palette_;
    } else {
      targetPalette = InitialPalette(format, targetBits);
    }
  }

  if (targetBits == bitsPerPixel_ && (!targetIndexed || targetPalette == palette_)) {
    format_ = format;
    return;
  }

  if (bitsPerPixel_ == 32 && targetBits == 24) {
    NarrowTo24InPlace();
    format_ = format;
    return;
  }

  std::size_t stride = 0;
  gfx_detail::TPixelBuffer pixels = AllocatePixels(width_, height_, targetBits, stride);
  TColorEncoder encoder(targetBits, targetPalette);
  if (sourceIndexed && targetIndexed) {
    // Map each table entry once, then the indices.
    std::vector<std::uint32_t> indexMap(MaxEntries(bitsPerPixel_), 0);
    for (std::size_t i = 0; i < indexMap.size(); ++i) {
      indexMap[i] = encoder.Encode(DecodeColor(std::uint32_t(i), bitsPerPixel_, palette_));
    }
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = pixels_.data() + std::size_t(y) * rowStride_;
      std::uint8_t* to = pixels.data() + std::size_t(y) * stride;
      for (int x = 0; x < width_; ++x) {
        WriteRaw(to, x, targetBits, indexMap[ReadRaw(from, x, bitsPerPixel_)]);
      }
    }
  } else {
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = pixels_.data() + std::size_t(y) * rowStride_;
      std::uint8_t* to = pixels.data() + std::size_t(y) * stride;
      if (gfx_detail::ConvertTrueColorRow(from, bitsPerPixel_, to, targetBits, width_)) continue;
      for (int x = 0; x < width_; ++x) {
        const TColor color = DecodeColor(ReadRaw(from, x, bitsPerPixel_), bitsPerPixel_, palette_);
        WriteRaw(to, x, targetBits, encoder.Encode(color));
      }
    }
  }
  pixels_ = std::move(pixels);
  palette_ = std::move(targetPalette);
  rowStride_ = stride;
  bitsPerPixel_ = targetBits;
  format_ = format;
}

// 32 -> 24 bits within the same memory: rows are narrowed in memory order,
// and a narrow row never reaches past the wide bytes not yet read, so no
// pixel is overwritten before it is converted. The grab's biggest conversion
// (the GIF export's) then needs no second buffer and no fresh pages.
void TBitmap::NarrowTo24InPlace() {
  const std::size_t stride = RowStrideOf(width_, 24);
  std::uint8_t* base = pixels_.data();
  for (int y = 0; y < height_; ++y) {
    gfx_detail::NarrowRow32To24(base + std::size_t(y) * rowStride_, base + std::size_t(y) * stride,
                                width_);
    // Row padding is zero, as in every bitmap.
    const std::size_t used = std::size_t(width_) * 3;
    if (stride > used) std::memset(base + std::size_t(y) * stride + used, 0, stride - used);
  }
  pixels_.Shrink(stride * std::size_t(height_));
  rowStride_ = stride;
  bitsPerPixel_ = 24;
  palette_.clear();
}

std::uint8_t* TBitmap::ScanLine(int y) {
  return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(y));
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) {
    throw EInvalidGraphicOperation("Scan line index out of range");
  }
  return pixels_.data() + std::size_t(height_ - 1 - y) * rowStride_;
}

void TBitmap::SetPalette(std::vector<TRGBQuad> palette) {
  if (!gfx_detail::IsIndexed(bitsPerPixel_)) return;
  if (palette.size() > MaxEntries(bitsPerPixel_)) palette.resize(MaxEntries(bitsPerPixel_));
  palette_ = std::move(palette);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return DecodeColor(ReadRaw(ScanLine(y), x, bitsPerPixel_), bitsPerPixel_, palette_);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  TColorEncoder encoder(bitsPerPixel_, palette_);
  WriteRaw(ScanLine(y), x, bitsPerPixel_, encoder.Encode(color));
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

int NearestPaletteIndex(const std::vector<TRGBQuad>& palette, TColor color) {
  const int red = GetRValue(color);
  const int green = GetGValue(color);
  const int blue = GetBValue(color);
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = int(palette[i].rgbRed) - red;
    const int dg = int(palette[i].rgbGreen) - green;
    const int db = int(palette[i].rgbBlue) - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = int(i);
      if (distance == 0) break;
    }
  }
  return best;
}
