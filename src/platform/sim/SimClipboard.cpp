#include "platform/sim/SimClipboard.h"

bool TSimClipboard::Open() {
  ++openAttempts_;
  if (open_) return false;  // the clipboard is not reentrant
  if (heldAttempts_ > 0) {
    --heldAttempts_;
    return false;
  }
  open_ = true;
  return true;
}

bool TSimClipboard::SetBitmap(const TBitmap& bitmap) {
  if (!open_ || FailSetData) return false;
  contents_ = bitmap;
  ++setCount_;
  return true;
}
