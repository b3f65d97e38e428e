#pragma once
// The X11 clipboard (the CLIPBOARD selection), in XCB.
//
// On X11 the clipboard's contents live in the program that owns it, so a
// picture put there would vanish with Framlet. SetBitmap therefore starts a
// small process of its own, framlet-clipboard-keeper, detached from the
// program and with its own connection: it owns the clipboard from that
// moment, offers the picture as image/png and image/bmp (INCR for large
// ones), hands it to a clipboard manager where one runs (SAVE_TARGETS), and
// ends once another program takes the clipboard. The program therefore has
// nothing to do at its end and returns at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/Clipboard.h"

class TSelectionConnection;

class TX11Clipboard : public IClipboard {
 public:
  // `keeperPath`: the keeper program; empty finds it beside the running
  // program (see ClipboardKeeperPath).
  explicit TX11Clipboard(std::string keeperPath = {});
  ~TX11Clipboard() override;

  // True when the X display answers; nothing is locked on X11.
  bool Open() override;
  void Close() override;
  // Starts a keeper for `bitmap` and returns once it owns the clipboard
  // (false when it could not start or did not get the clipboard in time).
  bool SetBitmap(const TBitmap& bitmap) override;
  // The clipboard's image/png (else image/bmp) as a bitmap.
  std::optional<TBitmap> GetBitmap() override;

 private:
  TSelectionConnection* Connection();

  std::string keeperPath_;
  std::unique_ptr<TSelectionConnection> connection_;
};

// Where the keeper of a program at `exePath` is: beside it (the build
// tree), else in ../libexec/framlet/ (an installed program). Empty when
// neither exists.
std::string ClipboardKeeperPath(const std::string& exePath);
