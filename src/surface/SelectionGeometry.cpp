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

namespace {

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TPoint HintPanelPosition(const TRect& menu, TPoint panelSize, TPoint screen,
                         const TRect& magnifier, std::optional<int> besideTop) {
  TPoint preferred = HintPanelPosition(menu, panelSize.X, screen.X);
  if (besideTop) preferred.Y = *besideTop;
  const bool rightOfMenu = preferred.X > menu.Left;
  const int besideY = preferred.Y;
  const int alignedX = std::clamp(menu.Left, 0, std::max(0, screen.X - panelSize.X));
  const TPoint candidates[] = {
      preferred,
      {rightOfMenu ? menu.Left - PopupHintGap - panelSize.X : menu.Right + PopupHintGap, besideY},
      {alignedX, menu.Top - PopupHintGap - panelSize.Y},
      {alignedX, menu.Bottom + PopupHintGap},
  };
  const bool magnifierShown = magnifier.Width() > 0 && magnifier.Height() > 0;
  for (std::size_t i = 0; i < std::size(candidates); ++i) {
    const TPoint at = candidates[i];
    const TRect panel = Rect(at.X, at.Y, at.X + panelSize.X, at.Y + panelSize.Y);
    if (magnifierShown && Overlap(panel, magnifier)) continue;
    // The usual place keeps its rule, also where a long path runs past the
    // screen's left edge; the other places must fit on the screen.
    const bool onScreen =
        panel.Left >= 0 && panel.Top >= 0 && panel.Right <= screen.X && panel.Bottom <= screen.Y;
    if (i == 0 || onScreen) return at;
  }
  return preferred;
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
