#pragma once
// The clipboard through Qt's own Wayland selection (wl_data_device), where
// the compositor offers no data-control protocol for a keeper of ours (GNOME's
// mutter). The selection is set while one of our windows has the keyboard, as
// Wayland requires; a compositor that keeps an image/png selection when its
// owner ends (mutter does) keeps the picture after the program.

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/Clipboard.h"

class TWaylandToolkitClipboard : public IClipboard {
 public:
  // How long the program may stay after its end for the compositor to take
  // a picture it has not read yet.
  static constexpr std::chrono::milliseconds kHandOverTimeout{2000};

  bool Open() override { return true; }
  void Close() override {}
  // The picture as image/png and image/bmp.
  bool SetBitmap(const TBitmap& bitmap) override;
  // The selection's image/png (else image/bmp) as a bitmap.
  std::optional<TBitmap> GetBitmap() override;

  // At the program's end: mutter copies the selection of a client that
  // ends only from what it read while the client ran, and it reads as soon
  // as the selection is set, so a program that ends at once (Terminate
  // after copy) could leave it half a picture. Handles Qt's events until
  // the last picture set was read once, for at most `timeout`.
  void WaitUntilTaken(std::chrono::milliseconds timeout = kHandOverTimeout);

 private:
  // Set when the picture last set has been read; shared with its mime data,
  // which Qt's clipboard owns.
  std::shared_ptr<std::atomic<bool>> taken_;
};
