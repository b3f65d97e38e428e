#pragma once
// The palettes the colour reducer builds, one per reduction method.

#include <vector>

#include "gfx/Types.h"

class TDIBReader;

// 0, 128, 192, 255.
std::vector<TRGBQuad> SystemGrays4Palette();
// Black, white.
std::vector<TRGBQuad> BlackAndWhitePalette();
// Entry i = (i, i, i).
std::vector<TRGBQuad> Grays256Palette();
// Entry 36r + 6g + b = (51r, 51g, 51b) for r, g, b in 0..5.
std::vector<TRGBQuad> WebCube216Palette();

// `colors` octree colours of the source (read at 24 bits per pixel). With
// the system colours the palette has 256 entries: the 20 default-palette
// colours at 0-9 and 246-255 and 236 octree colours at 10-245. Slots the
// quantizer does not fill stay black.
std::vector<TRGBQuad> OctreePalette(const TDIBReader& reader, int colors, int colorBits,
                                    bool withSystemColors);
