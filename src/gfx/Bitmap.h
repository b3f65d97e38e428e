#pragma once
// TBitmap: pixels in device-independent layout (bottom-up rows, each padded to
// a multiple of 4 bytes; BGR / BGRX samples; a colour table for 1, 4 and 8
// bits). "Device" format is the display depth the platform reports
// (SetDeviceFormat), e.g. 32 on a true-colour Win32 display.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/PixelBuffer.h"
#include "gfx/PixelMemory.h"
#include "gfx/Types.h"

class TCanvas;

enum class TPixelFormat : std::uint8_t {
  pfDevice,  // the display's depth; the handle type is bmDDB
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,  // 16-bit words, 5-5-5, top bit unused
  pf16bit,  // 16-bit words, 5-6-5
  pf24bit,  // blue, green, red
  pf32bit,  // blue, green, red, unused
  pfCustom,
};

enum class TBitmapHandleType : std::uint8_t { bmDIB, bmDDB };

// The display the program runs on: bits per pixel (1, 4, 8, 15, 16, 24 or
// 32) and, for 8 bits and fewer, the display's palette.
struct TDeviceFormat {
  int BitsPerPixel = 32;
  std::vector<TRGBQuad> Palette;
};
void SetDeviceFormat(const TDeviceFormat& format);
const TDeviceFormat& DeviceFormat();

// SetDeviceFormat raises EInvalidGraphicOperation for any other depth.

// Bits per pixel a format stands for (pfDevice: the device's; pfCustom: 0).
// 15 means 5-5-5 pixels stored in 16-bit words.
int BitsPerPixelOf(TPixelFormat format);
// Bytes of one padded row; raises EOutOfMemory if it does not fit.
std::size_t RowStrideOf(int width, int bitsPerPixel);

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pfDevice);
  ~TBitmap();
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  // Takes size, format, pixels and palette; `other` is left 0 x 0 in its
  // format, without a palette.
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // New size; the pixels are all zero afterwards (palette index 0 or black).
  // Negative sizes count as 0. Raises EOutOfMemory, with a message naming
  // the size, when the byte count overflows, exceeds 2^31 - 1 bytes (the
  // limit of a device-independent bitmap's 32-bit image size, and more than
  // a 32-bit process can hold) or cannot be allocated; the bitmap is then
  // unchanged. The same holds for every format conversion.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  // The format as set (pfDevice for a device bitmap).
  TPixelFormat PixelFormat() const { return format_; }
  // Converts the pixels in place when the depth changes (between formats of
  // one depth, e.g. pfDevice and pf32bit on a 32-bit display, only the format
  // changes and the bytes stay). Colours stay unchanged wherever the target
  // can hold them; otherwise they become the nearest the target can hold:
  // - indexed targets: the nearest colour-table entry (smallest squared RGB
  //   distance, lowest index on ties). The table is the bitmap's own when it
  //   is indexed and the new depth can address every entry (1 -> 4 -> 8 bits
  //   keep their colours exactly); else the device palette for pfDevice on
  //   an indexed display; else DefaultPaletteOf(bits) (gfx/Palettes.h).
  // - 15/16 bits: each channel the 5- or 6-bit level whose expansion is
  //   nearest. Expansion to 8 bits replicates the top bits: (v << 3) | (v >> 2)
  //   for 5 bits, (v << 2) | (v >> 4) for 6, so 0 -> 0 and 31 -> 255.
  // - 32 bits: the fourth byte of every pixel is 0 (also in SetPixel).
  // pfCustom raises EInvalidGraphicOperation.
  void SetPixelFormat(TPixelFormat format);
  // Depth of the pixels: 1, 4, 8, 15, 16, 24 or 32.
  int BitsPerPixel() const { return bitsPerPixel_; }
  TBitmapHandleType HandleType() const {
    return format_ == TPixelFormat::pfDevice ? TBitmapHandleType::bmDDB : TBitmapHandleType::bmDIB;
  }

  // Bytes per row, a multiple of 4.
  std::size_t RowStride() const { return rowStride_; }
  // Row y counted from the top (the memory is bottom-up). Pixels of 1 and 4
  // bits fill each byte from its most significant bits. A row outside the
  // bitmap raises EInvalidGraphicOperation.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  // All rows, bottom row first, as a device-independent bitmap holds them.
  std::uint8_t* Bits() { return pixels_.data(); }
  const std::uint8_t* Bits() const { return pixels_.data(); }
  std::size_t ImageSize() const { return pixels_.size(); }
  // Replaces the pixels with `memory`, which holds ImageSize() bytes laid out
  // as Bits() are (size, format and palette stay); the bitmap destroys it
  // when its pixels are next replaced or freed. Lets a platform hand over
  // memory it drew into, such as a screen capture, without a copy. Raises
  // EInvalidGraphicOperation for null memory or an empty bitmap.
  void AdoptPixels(std::unique_ptr<IPixelMemory> memory);

  // Colour table for 1, 4 and 8 bits per pixel (empty for the other formats).
  // A new indexed bitmap starts with the device palette (pfDevice) or
  // DefaultPaletteOf(bits).
  const std::vector<TRGBQuad>& Palette() const { return palette_; }
  // Replaces the table without touching the indices. Entries past 2^bits are
  // dropped; a shorter table is allowed (indices past its end read black).
  // Ignored for formats without a table.
  void SetPalette(std::vector<TRGBQuad> palette);

  // Colour of one pixel; out-of-range coordinates give clBlack.
  TColor Pixel(int x, int y) const;
  // Sets one pixel (indexed formats: the nearest colour-table entry);
  // out-of-range coordinates are ignored.
  void SetPixel(int x, int y, TColor color);

  bool Transparent = false;
  TColor TransparentColor = clBlack;

  // The canvas drawing on this bitmap, made on first use. A copy or an
  // assignment copies pixels and palette, never the canvas.
  TCanvas& Canvas();

 private:
  void TakePixels(TBitmap& other) noexcept;
  void NarrowTo24InPlace();

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = TPixelFormat::pfDevice;
  int bitsPerPixel_ = 32;
  std::size_t rowStride_ = 0;
  gfx_detail::TPixelBuffer pixels_;
  std::vector<TRGBQuad> palette_;
  std::unique_ptr<TCanvas> canvas_;
};

// Index of the colour-table entry nearest to `color`: smallest squared RGB
// distance, lowest index on ties. -1 for an empty table.
int NearestPaletteIndex(const std::vector<TRGBQuad>& palette, TColor color);
