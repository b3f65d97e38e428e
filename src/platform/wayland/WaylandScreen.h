#pragma once
// IScreen on Wayland: the compositor's outputs laid out as one virtual
// desktop (WaylandOutputs.h) and their pixels captured the way the session
// offers (WaylandCapture.h: wlroots' screencopy, KWin's ScreenShot2 or the
// desktop portal). The core ignores CopyScreenRect's result, and a capture on
// Wayland can fail in ways it does not handle, so the program captures the
// whole desktop up front (StartCapture while Qt starts, CaptureFinished
// before the frozen window is shown, saying what failed) and CopyScreenRect
// copies from that snapshot.

#include <string>

#include "platform/Screen.h"
#include "platform/wayland/WaylandCapture.h"
#include "platform/wayland/WaylandConnection.h"

class TWaylandScreen : public IScreen {
 public:
  // `forcedPath`: the capture path that must be used (WaylandCapturePaths.h).
  explicit TWaylandScreen(const TWaylandConnection& connection,
                          std::chrono::milliseconds captureTimeout = TWaylandCapture::kTimeout,
                          std::string forcedPath = TWaylandCapture::ForcedPathFromEnvironment());

  // The compositor offers zwlr_screencopy_manager_v1. Where screencopy is
  // forced and missing, MissingInterface() names it and CaptureRefusal()
  // says it in a sentence, such as `FRAMLET_CAPTURE=screencopy: the
  // compositor "weston" offers no screen capture
  // (zwlr_screencopy_manager_v1)`, so the program can say so before it
  // starts anything; without it KWin's service and the portal are asked.
  bool OffersScreencopy() const { return connection_.ScreencopyManager() != nullptr; }
  static constexpr const char* MissingInterface() {
    return TWaylandConnection::kScreencopyInterface;
  }
  // Why no capture can be made; empty when one can.
  std::string CaptureRefusal() const { return capture_.Refusal(); }

  // Begins capturing every output on a thread of its own.
  void StartCapture() { capture_.Start(); }
  // Waits for that capture (starting one if none was) and says whether every
  // output is in the snapshot; if not, `error` says what failed.
  bool CaptureFinished(std::string& error) { return capture_.Finish(error); }
  // After a failed capture: the user refused the desktop's permission.
  bool CaptureDeclined() const { return capture_.Declined(); }
  // The path the last successful capture took.
  std::optional<TCapturePath> CapturePathTaken() const { return capture_.PathTaken(); }

  // Every output's Desktop rectangle (TWaylandOutput::Desktop).
  std::vector<TRect> MonitorRects() const override;
  // The outputs' bounding box, as Windows sizes its virtual screen.
  int VirtualScreenWidth() const override;
  int VirtualScreenHeight() const override;
  int IconWidth() const override { return 32; }
  int IconHeight() const override { return 32; }
  // 32 bits: blue, green, red, 0, as the X11 capture at depth 24.
  TDeviceFormat DisplayFormat() const override { return TDeviceFormat{}; }
  // From the snapshot (captured now when none was started); pixels outside
  // every output are black. The first copy of the whole desktop into a
  // 32-bit target of its size takes over the snapshot's memory
  // (TBitmap::AdoptPixels); a copy after that captures anew. False, with the
  // target's area black, when the capture failed, and for a target that is
  // not 32 bits deep.
  bool CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height, int screenX,
                      int screenY) override;

 private:
  const TWaylandConnection& connection_;
  TWaylandCapture capture_;
};
