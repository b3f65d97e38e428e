#pragma once
// Where the magnifier may stand: at least 32 pixels of it stay on the
// virtual desktop, and its magnification stays within 1 ... 12.

#include "gfx/Types.h"

constexpr int MagnifierMinVisible = 32;

// `desktop` is the virtual screen (Left, Top, Left + Width, Top + Height);
// `outerWidth` the window's width with its border.
TPoint ClampMagnifierPosition(int left, int top, int outerWidth, const TRect& desktop);

int ClampMagnification(int magnification);
