#pragma once
// Copies of the root window's pixels into our bitmaps.

#include "gfx/Bitmap.h"
#include "platform/linux/XcbConnection.h"

// The pixel layout of the root window's depth as images come from the server.
struct TXcbPixelLayout {
  int Depth = 24;
  int BitsPerPixel = 32;  // of one pixel in an image (32 for depth 24)
  int ScanlinePad = 32;   // bits each image row is padded to
};

TXcbPixelLayout RootPixelLayout(const TXcbConnection& connection);

// The root's `width` x `height` pixels at (rootX, rootY), which lie inside
// the root, into `target` at (destX, destY), which lie inside the target.
// The target's depth must be the layout's (pfDevice). Shared memory when the
// server offers it (in strips, so the server fills one while we copy the one
// before), a plain GetImage otherwise. False when the server refuses.
bool CaptureRootPixels(const TXcbConnection& connection, TBitmap& target, int destX, int destY,
                       int width, int height, int rootX, int rootY);
