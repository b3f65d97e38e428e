#include "magnifier/ZoomGeometry.h"

TZoomGeometry ComputeZoomGeometry(int magnification) {
  const int m = magnification;
  TZoomGeometry g;
  g.Magnification = m;
  g.OddMagnification = m % 2 != 0;
  g.HalfMagnification = m / 2;
  // 132 / m rounded up, in integers.
  g.HalfSpan = (ViewportCentre + m - 1) / m;
  g.ZoomOffset = g.HalfSpan * m - ViewportCentre + g.HalfMagnification;
  if (g.ZoomOffset >= m) {
    g.HalfSpan -= 1;
    g.ZoomOffset -= m;
  }
  g.SourceSpan = 2 * g.HalfSpan + 1;
  g.ZoomSpan = g.SourceSpan * m;
  g.CrossPos = g.ZoomOffset + ViewportCentre;
  g.StrokeFrom = g.CrossPos - 10;
  g.StrokeTo = g.CrossPos + 10 + (g.OddMagnification ? 1 : 0);
  return g;
}

std::vector<TRect> BlackOutRects(const TZoomGeometry& g, int sx, int sy, int desktopWidth,
                                 int desktopHeight) {
  const int m = g.Magnification;
  const int span = g.ZoomSpan;
  std::vector<TRect> rects;
  // Source columns left of the desktop, otherwise right of it. A desktop
  // narrower than the source span has both; black them both rather than show
  // whatever the zoom bitmap held before.
  const int left = g.HalfSpan - sx;
  const int right = sx + g.HalfSpan - (desktopWidth - 1);
  if (left > 0) rects.push_back(Rect(0, 0, left * m, span));
  if (right > 0) rects.push_back(Rect(span - right * m, 0, span, span));
  const int above = g.HalfSpan - sy;
  const int below = sy + g.HalfSpan - (desktopHeight - 1);
  if (above > 0) rects.push_back(Rect(0, 0, span, above * m));
  if (below > 0) rects.push_back(Rect(0, span - below * m, span, span));
  return rects;
}

std::vector<TStroke> CrossHairStrokes(const TZoomGeometry& g) {
  std::vector<TStroke> strokes{
      {g.CrossPos, g.StrokeFrom, g.CrossPos, g.StrokeTo},
      {g.StrokeFrom, g.CrossPos, g.StrokeTo, g.CrossPos},
  };
  if (!g.OddMagnification) {
    strokes.push_back({g.CrossPos - 1, g.StrokeFrom, g.CrossPos - 1, g.StrokeTo});
    strokes.push_back({g.StrokeFrom, g.CrossPos - 1, g.StrokeTo, g.CrossPos - 1});
  }
  return strokes;
}
