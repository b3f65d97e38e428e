#include "ui/ClipboardPut.h"

#include "platform/Clipboard.h"
#include "platform/Clock.h"

namespace {
constexpr std::int64_t HundredNanosecondsPerMillisecond = 10000;
}

void PutBitmapOnClipboard(IClipboard& clipboard, IClock& clock, const TBitmap& bitmap) {
  bool open = clipboard.Open();
  for (int attempt = 1; !open && attempt < ClipboardOpenAttempts; ++attempt) {
    clock.WaitOnWaitableTimer(-ClipboardRetryMilliseconds * HundredNanosecondsPerMillisecond,
                              ClipboardRetryMilliseconds * 2);
    open = clipboard.Open();
  }
  if (!open) throw EClipboardError("Cannot open clipboard");
  const bool taken = clipboard.SetBitmap(bitmap);
  clipboard.Close();
  if (!taken) throw EClipboardError("The clipboard did not take the picture");
}
