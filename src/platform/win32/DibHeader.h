#pragma once
// The BITMAPINFO that describes one of our bitmaps to GDI: the same bottom-up
// rows, depth and colour table, so GDI reads and writes TBitmap::Bits() as is.

#include "platform/win32/Win32.h"

#include <memory>

#include "gfx/Bitmap.h"
#include "gfx/PixelMemory.h"

struct TDibHeader {
  BITMAPINFOHEADER bmiHeader;
  // The colour table for 1, 4 and 8 bits, or the three masks of 5-6-5.
  RGBQUAD bmiColors[256];

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Header for `bitmap` as it is (pf15bit is BI_RGB at 16 bits, pf16bit
// BI_BITFIELDS with the 5-6-5 masks).
TDibHeader DibHeaderOf(const TBitmap& bitmap);

// Reads a GDI bitmap into `target` at `format` (its size becomes the
// bitmap's; the colour table of 1, 4 and 8 bits comes from GDI). False when
// GDI cannot read it.
bool ReadGdiBitmap(HBITMAP source, TPixelFormat format, TBitmap& target);

// A memory device context holding a new, zeroed DIB section laid out like
// `bitmap`. What GDI draws into it can become the bitmap's own memory
// (TakePixels), so the pixels are never copied out of the section.
class TGdiSection {
 public:
  TGdiSection(HDC reference, const TBitmap& bitmap);
  ~TGdiSection();
  TGdiSection(const TGdiSection&) = delete;
  TGdiSection& operator=(const TGdiSection&) = delete;

  bool Valid() const { return previous_ != nullptr && bits_ != nullptr; }
  HDC DC() const { return dc_; }
  void* Bits() const { return bits_; }
  // Hands the section to its new owner, for TBitmap::AdoptPixels; the
  // device context stays, without it. Null when not Valid().
  std::unique_ptr<IPixelMemory> TakePixels();

 private:
  HBITMAP section_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};
