#include "magnifier/MagnifierLabels.h"

#include <cstdlib>

#include "gfx/Bitmap.h"

bool TMagnifierLabels::OnRender(const TLabelInput& input, const TBitmap& snapshot) {
  if (LabelRefreshCounter < 5) {
    ++LabelRefreshCounter;
    return false;
  }
  Refresh(input, snapshot);
  LabelRefreshCounter = 0;
  return true;
}

void TMagnifierLabels::Refresh(const TLabelInput& in, const TBitmap& snapshot) {
  if (in.Selecting) {
    texts_.ColourShown = false;
    // The size of the dragged rectangle, both end pixels included. Compared
    // with the size shown, not with the last cursor position: a new drag
    // whose mouse stands where the last one ended has another size.
    const int deltaX = std::abs(in.ScreenX - in.PressScreenX) + 1;
    const int deltaY = std::abs(in.ScreenY - in.PressScreenY) + 1;
    if (deltaX != LastDeltaX) {
      LastDeltaX = deltaX;
      texts_.DeltaX = "deltaX=" + std::to_string(deltaX);
    }
    if (deltaY != LastDeltaY) {
      LastDeltaY = deltaY;
      texts_.DeltaY = "deltaY=" + std::to_string(deltaY);
    }
  } else {
    texts_.ColourShown = true;
    const TColor colour = snapshot.Pixel(in.DesktopX, in.DesktopY);
    if (colour != LastColour) {
      LastColour = colour;
      texts_.Red = "R=" + std::to_string(GetRValue(colour));
      texts_.Green = "G=" + std::to_string(GetGValue(colour));
      texts_.Blue = "B=" + std::to_string(GetBValue(colour));
    }
  }
  if (in.ScreenX != LastLabelX) {
    LastLabelX = in.ScreenX;
    texts_.X = "X=" + std::to_string(in.ScreenX);
  }
  if (in.ScreenY != LastLabelY) {
    LastLabelY = in.ScreenY;
    texts_.Y = "Y=" + std::to_string(in.ScreenY);
  }
}
