#pragma once
// Zoom geometry of the magnifier: which source pixels a magnification shows,
// where they land in the 280 x 280 zoom bitmap, and where the crosshair runs.
// Both axes use the same formulas, so one value per name serves both.

#include <array>
#include <vector>

#include "gfx/Types.h"

constexpr int MinMagnification = 1;
constexpr int MaxMagnification = 12;
// The viewport is 264 x 264; its centre column and row are 132.
constexpr int ViewportSize = 264;
constexpr int ViewportCentre = 132;
// The zoom bitmap is larger than the viewport so that every magnification can
// centre the cursor pixel's block on the viewport centre.
constexpr int ZoomBitmapSize = 280;

struct TZoomGeometry {
  int Magnification = 1;
  bool OddMagnification = true;
  int HalfMagnification = 0;
  int HalfSpan = 0;    // source pixels on each side of the cursor pixel
  int SourceSpan = 0;  // 2 * HalfSpan + 1
  int ZoomSpan = 0;    // SourceSpan * Magnification
  int ZoomOffset = 0;  // zoom coordinate at the viewport's left and top edge
  int CrossPos = 0;    // zoom coordinate of the crosshair stroke
  int StrokeFrom = 0;  // first pixel of a stroke
  int StrokeTo = 0;    // end of a stroke, exclusive
};

// `magnification` must already lie in 1 ... 12.
TZoomGeometry ComputeZoomGeometry(int magnification);

// The parts of the zoom bitmap that show pixels outside the desktop, for the
// cursor pixel (sx, sy) of a desktop of the given size: at most two
// rectangles, one per axis.
std::vector<TRect> BlackOutRects(const TZoomGeometry& geometry, int sx, int sy, int desktopWidth,
                                 int desktopHeight);

// One crosshair stroke, from (FromX, FromY) up to (ToX, ToY) exclusive.
struct TStroke {
  int FromX = 0;
  int FromY = 0;
  int ToX = 0;
  int ToY = 0;
  friend bool operator==(const TStroke&, const TStroke&) = default;
};

// Two strokes at odd magnifications, four (two pixels wide) at even ones.
std::vector<TStroke> CrossHairStrokes(const TZoomGeometry& geometry);
