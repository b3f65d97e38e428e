#pragma once
// What the magnifier reads from and passes to the main window, which owns
// the frozen desktop and the selection.

#include "gfx/Bitmap.h"

class IMagnifierHost {
 public:
  virtual ~IMagnifierHost() = default;
  // The frozen desktop, with whatever band and cursor are drawn into it.
  virtual const TBitmap& DesktopSnapshot() const = 0;
  // A left-button drag is under way; where (in screen coordinates) it began.
  virtual bool Selecting() const = 0;
  virtual int PressScreenX() const = 0;
  virtual int PressScreenY() const = 0;
  // The main window's key-press handler (Esc ends the program).
  virtual void PassKeyPress(char16_t& key) = 0;
  // The main window's help item (F1 in the magnifier).
  virtual void OpenHelp() = 0;
  // The magnifier is being destroyed: the host must not reach it any more
  // (the main window lives on a moment longer at shutdown and may still get
  // input while a message box is open).
  virtual void MagnifierDestroyed() = 0;
};
