#pragma once
// The system clipboard.

#include <optional>

#include "gfx/Bitmap.h"

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // One attempt to open the clipboard; false while another program holds it.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // With the clipboard open: empties it and puts `bitmap` on it as a bitmap
  // (with its palette when it has one). False when that fails.
  virtual bool SetBitmap(const TBitmap& bitmap) = 0;
  // The bitmap on the clipboard, if there is one (opens and closes itself).
  virtual std::optional<TBitmap> GetBitmap() = 0;
};
