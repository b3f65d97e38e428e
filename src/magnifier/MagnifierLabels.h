#pragma once
// The magnifier's read-outs below the view: the cursor's screen coordinates
// and either the colour under it or, during a drag, the dragged size. The
// texts are rebuilt on every sixth render only, and only where the shown
// value changed.

#include <string>

#include "gfx/Types.h"

class TBitmap;

struct TMagnifierLabelTexts {
  std::string X = "LabelX";
  std::string Y = "LabelY";
  std::string Red = "0";
  std::string Green = "0";
  std::string Blue = "0";
  std::string DeltaX = "deltaX=1";
  std::string DeltaY = "deltaY=1";
  bool ColourShown = true;  // false: the delta labels are shown instead
};

// What the refresh reads: the cursor in screen and desktop coordinates and
// the drag under way in the main window, if any.
struct TLabelInput {
  int ScreenX = 0;
  int ScreenY = 0;
  int DesktopX = 0;
  int DesktopY = 0;
  bool Selecting = false;
  int PressScreenX = 0;
  int PressScreenY = 0;
};

class TMagnifierLabels {
 public:
  // Counts one render; on every sixth it refreshes the texts and returns
  // true. The colour is read from `snapshot` only then.
  bool OnRender(const TLabelInput& input, const TBitmap& snapshot);

  const TMagnifierLabelTexts& Texts() const { return texts_; }
  TMagnifierLabelTexts& Texts() { return texts_; }

  int LabelRefreshCounter = 0;
  int LastLabelX = 0;
  int LastLabelY = 0;
  TColor LastColour = clBlack;
  int LastDeltaX = 1;  // the sizes the delta texts show
  int LastDeltaY = 1;

 private:
  void Refresh(const TLabelInput& input, const TBitmap& snapshot);
  TMagnifierLabelTexts texts_;
};
