#pragma once
// The Wayland clipboard through wlroots' data-control protocol
// (zwlr_data_control_manager_v1: sway and other wlroots compositors, KWin;
// not GNOME's mutter, see DataControlOffered).
//
// On Wayland, as on X11, a selection's contents live in the program that
// offers them, so a picture put there would vanish with Framlet. SetBitmap
// therefore starts a small process of its own,
// framlet-wayland-clipboard-keeper, detached from the program and with its
// own connection: it offers the picture as image/png and image/bmp from
// that moment, serves every paste, and ends once another program takes the
// clipboard or the compositor ends. The program has nothing to do at its
// end and returns at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/Clipboard.h"

class TDataControlConnection;

class TWaylandClipboard : public IClipboard {
 public:
  // `keeperPath`: the keeper program; empty finds it beside the running
  // program (see WaylandClipboardKeeperPath).
  explicit TWaylandClipboard(std::string keeperPath = {});
  ~TWaylandClipboard() override;

  // Whether the compositor at $WAYLAND_DISPLAY answers and offers
  // zwlr_data_control_manager_v1 and a seat. False also when no compositor
  // answers: the program must then keep its clipboard another way.
  bool DataControlOffered();

  // True when DataControlOffered; nothing is locked on Wayland.
  bool Open() override;
  void Close() override;
  // Starts a keeper for `bitmap` and returns once the compositor has its
  // selection (false when it could not start, found no data-control or did
  // not get the selection within 10 s).
  bool SetBitmap(const TBitmap& bitmap) override;
  // The selection's image/png (else image/bmp) as a bitmap; nothing when
  // neither is offered, the owner does not deliver in time or the bytes are
  // no picture.
  std::optional<TBitmap> GetBitmap() override;

  const std::string& KeeperPath() const { return keeperPath_; }

 private:
  TDataControlConnection* Connection();

  std::string keeperPath_;
  std::unique_ptr<TDataControlConnection> connection_;
};

// Where the keeper of a program at `exePath` is: beside it (the build
// tree), else in ../libexec/framlet/ (an installed program). Empty when
// neither exists.
std::string WaylandClipboardKeeperPath(const std::string& exePath);

// The keeper program's file name.
inline constexpr const char* WaylandClipboardKeeperName = "framlet-wayland-clipboard-keeper";
