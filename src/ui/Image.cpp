#include "ui/Image.h"

#include <algorithm>

namespace {

// The rectangle between two corners, either way round, both ends included.
TRect Spanning(int x1, int y1, int x2, int y2, int margin) {
  return Rect(std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + 1 + margin,
              std::max(y1, y2) + 1 + margin);
}

}  // namespace

TImageCanvas::TImageCanvas(TImage& image)
    : Pen(image.Picture().Canvas().Pen),
      Brush(image.Picture().Canvas().Brush),
      image_(image),
      canvas_(image.Picture().Canvas()) {}

void TImageCanvas::Changed(const TRect& rect) { image_.InvalidateRect(rect); }

void TImageCanvas::BitBlt(int destX, int destY, int width, int height, const TBitmap& source, int sourceX,
                          int sourceY) {
  canvas_.BitBlt(destX, destY, width, height, source, sourceX, sourceY);
  Changed(Rect(destX, destY, destX + width, destY + height));
}

void TImageCanvas::CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect) {
  canvas_.CopyRect(destRect, source, sourceRect);
  Changed(Spanning(destRect.Left, destRect.Top, destRect.Right - 1, destRect.Bottom - 1, 0));
}

void TImageCanvas::FillRect(const TRect& rect) {
  canvas_.FillRect(rect);
  Changed(rect);
}

void TImageCanvas::DrawFocusRect(const TRect& rect) {
  canvas_.DrawFocusRect(rect);
  // Only the frame's four edges change: a rubber band over most of the
  // screen then repaints a few thousand pixels per mouse move, not millions.
  const int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  const int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  if (left == right || top == bottom) return;
  Changed(Rect(left, top, right, top + 1));
  Changed(Rect(left, bottom - 1, right, bottom));
  Changed(Rect(left, top, left + 1, bottom));
  Changed(Rect(right - 1, top, right, bottom));
}

void TImageCanvas::MoveTo(int x, int y) {
  canvas_.MoveTo(x, y);
  penPosition_ = {x, y};
}

void TImageCanvas::LineTo(int x, int y) {
  canvas_.LineTo(x, y);
  Changed(Spanning(penPosition_.X, penPosition_.Y, x, y, std::max(1, Pen.Width)));
  penPosition_ = {x, y};
}

void TImageCanvas::Polygon(const std::vector<TPoint>& points) {
  canvas_.Polygon(points);
  if (points.empty()) return;
  TRect box = Spanning(points[0].X, points[0].Y, points[0].X, points[0].Y, std::max(1, Pen.Width));
  for (const TPoint& point : points) {
    const TRect one = Spanning(point.X, point.Y, point.X, point.Y, std::max(1, Pen.Width));
    box = Rect(std::min(box.Left, one.Left), std::min(box.Top, one.Top), std::max(box.Right, one.Right),
               std::max(box.Bottom, one.Bottom));
  }
  Changed(box);
}

TColor TImageCanvas::Pixel(int x, int y) const { return canvas_.Pixel(x, y); }

void TImageCanvas::SetPixel(int x, int y, TColor color) {
  canvas_.SetPixel(x, y, color);
  Changed(Rect(x, y, x + 1, y + 1));
}

TImage::TImage(TComponent* owner) : TControl(owner), canvas_(*this) { SetBounds(0, 0, 105, 105); }

bool TImage::Opaque() const { return picture_.Width() >= Width() && picture_.Height() >= Height(); }

void TImage::Paint(TPaintContext& context) {
  context.DrawBitmap(0, 0, picture_,
                     Rect(0, 0, std::min(Width(), picture_.Width()), std::min(Height(), picture_.Height())));
}
