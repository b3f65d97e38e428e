#pragma once
// The desktop portal's PNG decoded into the snapshot (libpng), laid out by
// WaylandPortalPicture.h. Decoding is the portal path's own cost, so libpng
// runs with its fastest settings: no CRC or Adler-32 checks (the file came
// from the desktop through a local folder, not over a wire), unknown and
// text chunks skipped, rows expanded straight into blue, green, red, 0. The
// size is checked from the header before any row is decoded.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/wayland/WaylandOutputs.h"

// Fills every output's Desktop rectangle of `snapshot` (pf32bit, the
// outputs' bounding box) from the PNG `bytes`. False, with `error` set, for
// bytes that are not a PNG, a damaged one, or a picture whose size fits no
// scale of the outputs.
bool DecodePortalPng(const std::vector<std::uint8_t>& bytes,
                     const std::vector<TWaylandOutput>& outputs, TBitmap& snapshot,
                     std::string& error);
