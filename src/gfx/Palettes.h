#pragma once
// The colour tables a bitmap falls back on when it needs one and has none.

#include <vector>

#include "gfx/Types.h"

// The platform's stock default palette: 20 static colours, in its order.
const std::vector<TRGBQuad>& SystemDefaultPalette();

// The table an indexed bitmap of `bitsPerPixel` (1, 4 or 8) gets by default:
// 1 bit: black, white.
// 4 bits: the 16 standard colours (the default palette without its four
//   pastel entries 8 to 11), dark colours first, white last.
// 8 bits: entries 0-9 and 246-255 are the 20 default-palette colours (as the
//   platform lays out a system palette), 10-225 a 6x6x6 colour cube with the
//   levels 0, 51, 102, 153, 204, 255 (red slowest, blue fastest), 226-245
//   twenty greys from 12 to 240 in steps of 12.
// Other depths: an empty table.
std::vector<TRGBQuad> DefaultPaletteOf(int bitsPerPixel);
