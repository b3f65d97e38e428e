#pragma once
// TImage: shows its picture's bitmap unscaled from its top-left corner.
// Drawing through Canvas() marks the drawn area for repainting; drawing on
// Picture() directly needs Invalidate() or Repaint() afterwards.

#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "ui/Controls.h"

class TImage;

class TImageCanvas {
 public:
  explicit TImageCanvas(TImage& image);

  TPen& Pen;
  TBrush& Brush;

  void BitBlt(int destX, int destY, int width, int height, const TBitmap& source, int sourceX, int sourceY);
  void CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);
  void FillRect(const TRect& rect);
  void DrawFocusRect(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polygon(const std::vector<TPoint>& points);
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  // The bitmap's own canvas (drawing there repaints nothing).
  TCanvas& Raw() { return canvas_; }

 private:
  void Changed(const TRect& rect);

  TImage& image_;
  TCanvas& canvas_;
  TPoint penPosition_;
};

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);

  TBitmap& Picture() { return picture_; }
  const TBitmap& Picture() const { return picture_; }
  TImageCanvas& Canvas() { return canvas_; }
  // When the picture fills the control.
  bool Opaque() const override;

 protected:
  void Paint(TPaintContext& context) override;

 private:
  TBitmap picture_;
  TImageCanvas canvas_;
};
