#pragma once
// How the desktop portal's one picture of all outputs becomes the snapshot.
//
// The portal's picture shows the compositor's logical layout (the outputs'
// bounding box) at one scale k = picture width / layout width, which must
// be the same vertically and must be some output's own scale (its pixels
// per logical unit): the picture of GNOME's shell and of grim is at the
// largest scale, other portals may give one of the others. Any other size
// is refused. The snapshot follows the desktop rule of WaylandOutputs.h, so
// each output's part of the picture goes to its Desktop rectangle: copied
// exactly where the part has the output's pixel size (the output's scale is
// k), else scaled to it by nearest pixel (a lower-scale output in a picture
// at a larger scale). Where every part is copied to the same place (all
// outputs at k), the picture is the snapshot and is decoded into it
// directly (Direct).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/wayland/WaylandOutputs.h"

struct TPicturePart {
  TRect Source;  // in the picture's pixels
  TRect Target;  // in the snapshot's pixels: the output's Desktop less the bounds' corner
};

struct TPictureLayout {
  std::vector<TPicturePart> Parts;
  // The picture is as large as the snapshot and each part's Source is its
  // Target: decoded straight into the snapshot; pixels outside every part
  // are made black afterwards (BlackenOutsideParts).
  bool Direct = false;
};

// The layout of a `width` x `height` picture of `outputs`; nothing, with
// `error` saying what was expected, for a size that does not fit.
std::optional<TPictureLayout> PlanPortalPicture(int width, int height,
                                                const std::vector<TWaylandOutput>& outputs,
                                                std::string& error);

// Each part of `picture` (blue, green, red, 0 rows, top row first, `stride`
// bytes apart) into the snapshot (pf32bit) at its Target.
void PlacePictureParts(const TPictureLayout& layout, const std::uint8_t* picture,
                       std::size_t stride, TBitmap& snapshot);

// Every snapshot pixel outside the parts' Targets made black.
void BlackenOutsideParts(const TPictureLayout& layout, TBitmap& snapshot);
