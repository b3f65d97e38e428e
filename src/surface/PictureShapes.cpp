#include "surface/PictureShapes.h"

#include <algorithm>
#include <cmath>

#include "gfx/Bitmap.h"

TPictureShapes::TPictureShapes(TBitmap& bitmap, TColor background)
    : bitmap_(bitmap), unit_(bitmap.Width() / 16.0) {
  Paint(background, [](double, double) { return true; });
}

template <typename Inside>
void TPictureShapes::Paint(TColor color, Inside inside) {
  for (int y = 0; y < bitmap_.Height(); ++y)
    for (int x = 0; x < bitmap_.Width(); ++x)
      if (inside((x + 0.5) / unit_, (y + 0.5) / unit_)) bitmap_.SetPixel(x, y, color);
}

void TPictureShapes::Box(double left, double top, double right, double bottom, TColor color) {
  Paint(color,
        [&](double x, double y) { return x >= left && x < right && y >= top && y < bottom; });
}

void TPictureShapes::Frame(double left, double top, double right, double bottom, TColor color) {
  const double pixel = 1 / unit_;
  Box(left, top, right, top + pixel, color);
  Box(left, bottom - pixel, right, bottom, color);
  Box(left, top, left + pixel, bottom, color);
  Box(right - pixel, top, right, bottom, color);
}

void TPictureShapes::FramedBox(double left, double top, double right, double bottom, TColor frame,
                               TColor fill) {
  Box(left, top, right, bottom, fill);
  Frame(left, top, right, bottom, frame);
}

void TPictureShapes::Disc(double centreX, double centreY, double radius, TColor color) {
  Paint(color, [&](double x, double y) { return std::hypot(x - centreX, y - centreY) <= radius; });
}

void TPictureShapes::Ring(double centreX, double centreY, double inner, double outer, TColor color,
                          bool (*within)(double x, double y)) {
  Paint(color, [&](double x, double y) {
    const double distance = std::hypot(x - centreX, y - centreY);
    return distance >= inner && distance <= outer && (!within || within(x, y));
  });
}

void TPictureShapes::Stroke(double x0, double y0, double x1, double y1, double width,
                            TColor color) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  Paint(color, [&](double x, double y) {
    const double t =
        length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
  });
}

void TPictureShapes::Polygon(const std::vector<TUnitPoint>& corners, TColor color) {
  Paint(color, [&](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const TUnitPoint& a = corners[i];
      const TUnitPoint& b = corners[j];
      if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
        inside = !inside;
    }
    return inside;
  });
}
