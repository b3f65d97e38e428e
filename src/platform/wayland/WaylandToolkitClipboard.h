#pragma once
// The clipboard through Qt's own Wayland selection (wl_data_device), where
// the compositor offers no data-control protocol for a keeper of ours (GNOME's
// mutter). The selection is set while one of our windows has the keyboard, as
// Wayland requires; a compositor that keeps an image/png selection when its
// owner ends (mutter does) keeps the picture after the program.

#include "platform/Clipboard.h"

class TWaylandToolkitClipboard : public IClipboard {
 public:
  bool Open() override { return true; }
  void Close() override {}
  // The picture as image/png and image/bmp.
  bool SetBitmap(const TBitmap& bitmap) override;
  // The selection's image/png (else image/bmp) as a bitmap.
  std::optional<TBitmap> GetBitmap() override;
};
