#pragma once
// TCanvas: the raster operations on a TBitmap. All of them clip to both
// bitmaps, so any rectangle (negative, oversized, empty) is safe.

#include <vector>

#include "gfx/Types.h"

class TBitmap;

enum class TPenMode { pmCopy, pmNot };
enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;  // pmNot inverts the pixels it covers
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  TBitmap& Bitmap() { return bitmap_; }

  TPen Pen;
  TBrush Brush;

  // Bit-block copy, SRCCOPY: `width` x `height` pixels of `source` at
  // (sourceX, sourceY) to (destX, destY), clipped to both bitmaps: exactly the
  // pixels whose source and destination both lie inside are copied. Between
  // bitmaps of one depth (and one colour table) the stored bytes are copied
  // row by row, including the fourth byte of 32-bit pixels; otherwise each
  // pixel's colour is converted as by SetPixel. `source` may be the canvas's
  // own bitmap, with overlapping blocks.
  void BitBlt(int destX, int destY, int width, int height, const TBitmap& source, int sourceX,
              int sourceY);
  // Nearest-neighbour stretch copy of `sourceRect` of `source` onto
  // `destRect`: destination pixel destRect.Left + i takes source column
  // sourceRect.Left + i * srcWidth / destWidth (integer division), rows
  // likewise. Destination pixels whose source lies outside `source` keep
  // their value. A rectangle without positive width and height copies
  // nothing (no mirroring). Same-format copies gather each source row once
  // through a column map and repeat enlarged rows with memcpy.
  void CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);
  // Fills with Brush.Color (Right and Bottom exclusive; nothing for an empty
  // or inverted rectangle or a bsClear brush).
  void FillRect(const TRect& rect);
  // Dotted XOR frame of `rect` as the platform draws it: every pixel with
  // (x + y) even on the frame of the normalised rectangle is inverted (all
  // colour bits; for indexed formats all index bits). The frame is four
  // strips - top [L, R-1), right [T, B-1), bottom [L+1, R), left [T+1, B) -
  // so a frame one pixel wide or high keeps only its two end pixels and a
  // rectangle without area or of 1 x 1 draws nothing. Drawing the same
  // rectangle twice restores every pixel exactly, and frames may be erased in
  // any order.
  void DrawFocusRect(const TRect& rect);
  void MoveTo(int x, int y);
  // Line from the pen position to (x, y), the end point excluded; the pen
  // moves to (x, y). One pixel per step of the longer axis, the other
  // coordinate rounded to nearest (halves away from the start). pmNot inverts
  // the pixels (each once), pmCopy sets Pen.Color; a pen of Width w covers a
  // w x w square around each pixel; psClear draws nothing.
  void LineTo(int x, int y);
  // Filled with the brush and outlined with the pen; closes back to the
  // first point. The fill uses the alternate (even-odd) rule at pixel centres
  // on integer coordinates, left crossings included and right ones excluded;
  // the outline is every edge as by LineTo, including the closing one. For
  // the fallback cursor arrow this gives the platform's picture exactly.
  void Polygon(const std::vector<TPoint>& points);
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

 private:
  TBitmap& bitmap_;
  TPoint penPosition_;
};
