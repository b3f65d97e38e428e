#pragma once
// Shapes on a small picture, given on a 16-unit grid and drawn at the
// picture's own size (16, 24, 32 pixels ...): a pixel takes a shape's colour
// where its centre lies inside the shape, so the same design is sharp at
// every size, with steps of one pixel on its curves and slopes instead of
// the blocks a 16-pixel picture enlarged would have. Outlines stay one
// pixel wide at every size.

#include <vector>

#include "gfx/Types.h"

class TBitmap;

struct TUnitPoint {
  double X = 0;
  double Y = 0;
};

class TPictureShapes {
 public:
  // Fills `bitmap`, which must have its size already, with `background`.
  TPictureShapes(TBitmap& bitmap, TColor background);

  // [left, right) x [top, bottom) in units.
  void Box(double left, double top, double right, double bottom, TColor color);
  // A frame one pixel wide just inside the box.
  void Frame(double left, double top, double right, double bottom, TColor color);
  // The box with a frame one pixel wide in `frame`.
  void FramedBox(double left, double top, double right, double bottom, TColor frame, TColor fill);
  void Disc(double centreX, double centreY, double radius, TColor color);
  // A ring between two radii, only where `within` holds for the point in
  // units (a part of the ring); every point when null.
  void Ring(double centreX, double centreY, double inner, double outer, TColor color,
            bool (*within)(double x, double y) = nullptr);
  // A straight stroke `width` units wide with round ends.
  void Stroke(double x0, double y0, double x1, double y1, double width, TColor color);
  // A filled polygon (even-odd rule).
  void Polygon(const std::vector<TUnitPoint>& corners, TColor color);
  // Size of a unit in pixels.
  double Unit() const { return unit_; }

 private:
  template <typename Inside>
  void Paint(TColor color, Inside inside);

  TBitmap& bitmap_;
  double unit_;
};
