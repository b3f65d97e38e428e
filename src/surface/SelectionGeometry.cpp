#include "surface/SelectionGeometry.h"

#include <algorithm>
#include <cstdlib>

TRect InitialBandRect(int anchorX, int anchorY) {
  return Rect(anchorX, anchorY, anchorX - 1, anchorY - 1);
}

TRect RubberBandRect(int anchorX, int anchorY, int x, int y) {
  TRect r;
  if (x > anchorX) {
    r.Left = anchorX;
    r.Right = x + 1;
  } else {
    r.Left = x;
    r.Right = anchorX + 1;
  }
  if (y > anchorY) {
    r.Top = anchorY;
    r.Bottom = y + 1;
  } else {
    r.Top = y;
    r.Bottom = anchorY + 1;
  }
  return r;
}

TPoint ClampPopupPoint(int pressX, int pressY, int popupHalfWidth, int screenWidth,
                       int screenHeight) {
  TPoint p{pressX, pressY};
  if (popupHalfWidth > p.X)
    p.X = popupHalfWidth;
  else if (screenWidth - popupHalfWidth < p.X)
    p.X = screenWidth - popupHalfWidth;
  if (screenHeight - PopupMenuHeight < p.Y) p.Y -= PopupMenuHeight;
  return p;
}

TRect AssumedPopupMenuRect(int pressX, int pressY, int popupHalfWidth) {
  return TRect{pressX - popupHalfWidth, pressY, pressX + popupHalfWidth, pressY + PopupMenuHeight};
}

TPoint HintPanelPosition(const TRect& menu, int panelWidth, int screenWidth) {
  int x = menu.Right + PopupHintGap;
  if (x + panelWidth > screenWidth) x = menu.Left - PopupHintGap - panelWidth;
  return TPoint{x, menu.Top + PopupPictureItemOffset};
}

bool LeftGrabHintSquare(int x, int y, int hintX, int hintY) {
  return std::abs(x - hintX) > GrabHintTolerance || std::abs(y - hintY) > GrabHintTolerance;
}

const std::vector<TPoint>& FallbackArrow() {
  static const std::vector<TPoint> arrow{{0, 0},  {0, 16},  {4, 12}, {7, 19}, {8, 20},
                                         {9, 20}, {10, 19}, {7, 12}, {7, 11}, {11, 11}};
  return arrow;
}

TPoint FallbackArrowSize() {
  TPoint size;
  for (const TPoint& p : FallbackArrow()) {
    size.X = std::max(size.X, p.X + 1);
    size.Y = std::max(size.Y, p.Y + 1);
  }
  return size;
}
