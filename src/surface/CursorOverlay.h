#pragma once
// The mouse cursor as it was when the desktop was frozen, painted into the
// frozen picture on demand. The pixels under it are kept, so the overlay can
// be switched off and on any number of times.

#include "gfx/Bitmap.h"

class ICursorSource;
class IScreen;

class TCursorOverlay {
 public:
  // Fills the overlay once, right after the snapshot was taken. (left, top)
  // is the virtual screen's origin; (startCursorX, startCursorY) the mouse
  // position in image coordinates when the main window was created, where
  // the fallback arrow goes when the real cursor cannot be had.
  void Prepare(const TBitmap& snapshot, ICursorSource& cursors, const IScreen& screen, int left,
               int top, int startCursorX, int startCursorY);

  // Copies the cursor picture, or the pixels it covered, into the snapshot.
  void Draw(TBitmap& snapshot) const;
  void Restore(TBitmap& snapshot) const;

  int CursorX = 0;
  int CursorY = 0;
  int CursorWidth = 0;
  int CursorHeight = 0;
  TBitmap CursorBackground;
  TBitmap CursorPicture;
  bool CursorInfoOk = false;
  bool IconInfoOk = false;

 private:
  void CaptureBackground(const TBitmap& snapshot);
};
