#include "magnifier/MagnifierPlacement.h"

#include "magnifier/ZoomGeometry.h"

TPoint ClampMagnifierPosition(int left, int top, int outerWidth, const TRect& desktop) {
  TPoint p{left, top};
  if (p.X < desktop.Left - outerWidth + MagnifierMinVisible)
    p.X = desktop.Left - outerWidth + MagnifierMinVisible;
  if (p.X > desktop.Right - MagnifierMinVisible) p.X = desktop.Right - MagnifierMinVisible;
  if (p.Y < desktop.Top) p.Y = desktop.Top;
  if (p.Y > desktop.Bottom - MagnifierMinVisible) p.Y = desktop.Bottom - MagnifierMinVisible;
  return p;
}

int ClampMagnification(int magnification) {
  if (magnification < MinMagnification) return MinMagnification;
  if (magnification > MaxMagnification) return MaxMagnification;
  return magnification;
}
