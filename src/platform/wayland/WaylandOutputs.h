#pragma once
// The compositor's outputs as the Wayland face sees them, and the rule that
// lays their pixels out in one virtual desktop.
//
// Wayland places outputs in logical coordinates (a scale-2 output of 3840 x
// 2160 pixels covers 1920 x 1080 of them), while the core works in pixels of
// one virtual desktop, as on X11 and Windows. The rule (PlaceOnDesktop):
// S = the largest integer scale of all outputs; an output's desktop origin
// is its logical origin times S and its desktop size is its own pixel size
// (its mode after its transform). Outputs of one scale then tile as in the
// compositor's layout; where a smaller-scale output does not fill the area
// its logical rectangle stands for, that area stays black, as a gap between
// monitors on X11 does. Rectangles never overlap (for outputs whose logical
// rectangles do not).

#include <string>
#include <vector>

#include "gfx/Types.h"

struct TWaylandOutput {
  // The xdg-output name, e.g. "HEADLESS-1": the same as Qt's QScreen::name().
  std::string Name;
  // The compositor's layout, in logical coordinates.
  TRect Logical;
  // Where its pixels lie in the virtual desktop, in pixels (PlaceOnDesktop).
  TRect Desktop;
  int Scale = 1;      // wl_output.scale
  int Transform = 0;  // wl_output.transform (WL_OUTPUT_TRANSFORM_*: 0-3 rotations, 4-7 flipped)
  // The current mode's size after the transform (a rotated output's width
  // and height are swapped): the output's pixels as the desktop shows them.
  int PixelWidth = 0;
  int PixelHeight = 0;
};

// True for the transforms that turn the output by 90 or 270 degrees.
constexpr bool SwapsAxes(int transform) { return (transform & 1) != 0; }

// Sets PixelWidth and PixelHeight from the current mode's size and the
// output's Transform.
void SetPixelSize(TWaylandOutput& output, int modeWidth, int modeHeight);

// The largest scale of all outputs (at least 1).
int DesktopScale(const std::vector<TWaylandOutput>& outputs);

// Sets every output's Desktop rectangle by the rule above.
void PlaceOnDesktop(std::vector<TWaylandOutput>& outputs);

// The outputs' Desktop rectangles, and their bounding box (0,0,0,0 without
// an output).
std::vector<TRect> DesktopRects(const std::vector<TWaylandOutput>& outputs);
TRect DesktopBounds(const std::vector<TWaylandOutput>& outputs);
