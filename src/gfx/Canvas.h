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
  // (sourceX, sourceY) to (destX, destY), clipped to both bitmaps. Between
  // different formats each pixel is converted as by SetPixel.
  void BitBlt(int destX, int destY, int width, int height, const TBitmap& source, int sourceX,
              int sourceY);
  // Nearest-neighbour stretch copy of `sourceRect` of `source` onto `destRect`.
  void CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);
  // Fills with Brush.Color (Right and Bottom exclusive).
  void FillRect(const TRect& rect);
  // Dotted XOR frame of `rect`; drawing the same rectangle twice restores
  // every pixel exactly, also for empty and inverted rectangles.
  void DrawFocusRect(const TRect& rect);
  void MoveTo(int x, int y);
  // Line from the pen position to (x, y), the end point excluded.
  void LineTo(int x, int y);
  // Filled with the brush and outlined with the pen; closes back to the first.
  void Polygon(const std::vector<TPoint>& points);
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

 private:
  TBitmap& bitmap_;
  TPoint penPosition_;
};
