#pragma once
// Drawing of the magnifier's zoom bitmap from the frozen desktop.

#include "magnifier/ZoomGeometry.h"

class TBitmap;

// Enlarges the neighbourhood of desktop pixel (sx, sy) of `snapshot` into
// `zoom` (at least ZoomSpan pixels square): a nearest-neighbour stretch copy,
// black where the neighbourhood leaves the desktop, and, when asked, the
// inverting crosshair through the cursor pixel's block.
void RenderZoomView(TBitmap& zoom, const TBitmap& snapshot, const TZoomGeometry& geometry, int sx,
                    int sy, bool drawCrossHair);

// Copies the 264 x 264 square the viewport shows into `view`, sizing it.
void CopyViewport(TBitmap& view, TBitmap& zoom, const TZoomGeometry& geometry);
