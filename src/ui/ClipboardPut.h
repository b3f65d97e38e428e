#pragma once
// Putting a bitmap on the clipboard. Another program often holds the
// clipboard for a moment, so opening is tried a few times, briefly apart.

#include "gfx/Errors.h"

class IClipboard;
class IClock;
class TBitmap;

class EClipboardError : public Exception {
 public:
  using Exception::Exception;
};

constexpr int ClipboardOpenAttempts = 5;
constexpr int ClipboardRetryMilliseconds = 20;

// Replaces the clipboard's contents with `bitmap`. Raises EClipboardError
// when the clipboard cannot be opened after every attempt or does not take
// the bitmap; the clipboard is closed on every path.
void PutBitmapOnClipboard(IClipboard& clipboard, IClock& clock, const TBitmap& bitmap);
