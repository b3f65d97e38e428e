#pragma once
// Copies of the root window's pixels into our bitmaps.

#include <memory>
#include <optional>
#include <thread>

#include "gfx/Bitmap.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbPixelFormat.h"

// Captures of the root window: by shared-memory GetImage in strips when the
// server offers it (the server fills one small shared buffer while we copy
// the one before into the bitmap's bottom-up rows), a plain GetImage
// otherwise. The shared buffers are made once and kept.
class TXcbCapture {
 public:
  explicit TXcbCapture(const TXcbConnection& connection);
  ~TXcbCapture();
  TXcbCapture(const TXcbCapture&) = delete;
  TXcbCapture& operator=(const TXcbCapture&) = delete;

  // Starts making ready, on a thread of its own, what a capture of a whole
  // `width` x `height` bitmap needs: the shared buffers, attached, and the
  // zeroed memory of a bitmap that size at the root's depth with its pages
  // faulted in (the kernel clears them page by page: at 7680 x 2160 that is
  // longer than the capture itself). A program calls it before its slow
  // start-up steps; a capture without it makes the buffers itself.
  void Prepare(int width, int height);

  // The root's `width` x `height` pixels at (rootX, rootY), which lie inside
  // the root, into `target` at (destX, destY), which lie inside the target.
  // The target's format must be the layout's snapshot format (pfDevice);
  // pixels of other layouts are converted to it. The first capture of a
  // whole target of the prepared size and depth takes over the prepared
  // memory (TBitmap::AdoptPixels). False when the server refuses or its
  // pixels cannot be read.
  bool Copy(TBitmap& target, int destX, int destY, int width, int height, int rootX, int rootY);

  const TXcbPixelLayout& Layout() const { return layout_; }

 private:
  class TSharedSegment;

  void WaitForPreparation();
  void MakeSegment();

  const TXcbConnection& x_;
  TXcbPixelLayout layout_;
  std::thread preparing_;
  std::unique_ptr<TSharedSegment> segment_;
  bool segmentTried_ = false;
  std::optional<TBitmap> prepared_;
};
