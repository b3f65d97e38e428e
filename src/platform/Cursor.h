#pragma once
// The mouse position, and the shape of the mouse cursor as the desktop shows
// it, for painting it into a bitmap.

#include <cstdint>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"

class IMouse {
 public:
  virtual ~IMouse() = default;
  // The mouse position in screen coordinates (GetCursorPos).
  virtual TPoint CursorPos() const = 0;
};

// CURSORINFO: cbSize, flags (1 = the cursor is showing), the cursor handle
// (opaque), the mouse position in screen coordinates.
struct TCursorInfo {
  std::uint32_t cbSize = 20;
  std::uint32_t flags = 0;
  std::uintptr_t hCursor = 0;
  TPoint ptScreenPos;
};

// A copy of a cursor's pictures as GetIconInfo gives them, in our bitmaps.
// Mask: the AND mask, pf1bit or any format whose black pixels keep nothing
// and white pixels keep the background; for a monochrome cursor it is twice
// as high, the XOR mask below the AND mask, and Color is empty. Color: the
// colour picture, pf32bit; its fourth byte is alpha when any pixel has one.
struct TCursorImage {
  bool fIcon = false;
  int xHotspot = 0;
  int yHotspot = 0;
  TBitmap Mask;
  TBitmap Color;
};

class ICursorSource {
 public:
  virtual ~ICursorSource() = default;
  // GetCursorInfo, looked up at run time in the already loaded User32.dll;
  // false when the module, the function or the call fails.
  virtual bool QueryCursorInfo(TCursorInfo& info) = 0;
  // CopyIcon of `cursor` and GetIconInfo of the copy, the pictures read into
  // `image`; the copy and the icon bitmaps are released on every path. False
  // when the copy or the icon information fails.
  virtual bool CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) = 0;
};

// Premultiplied ARGB words (rows top-down, as XFixes and cursor files hold
// them) as a cursor image: a colour picture with straight alpha in the fourth
// byte and a mask of its size that keeps the background where the picture is
// wholly transparent.
TCursorImage CursorImageFromArgb(const std::uint32_t* pixels, int width, int height, int xHotspot,
                                 int yHotspot);

// DrawIconEx with DI_NORMAL and the cursor's own size at (x, y): the mask
// keeps the background where the cursor is transparent and inverts where it
// inverts; a colour picture with alpha is blended. Clipped to `target`.
void DrawCursorImage(TBitmap& target, int x, int y, const TCursorImage& image);
