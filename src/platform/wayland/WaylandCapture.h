#pragma once
// The whole desktop captured into one snapshot of the virtual desktop
// (pixels outside every output black), on a thread of its own so it goes on
// while the program starts. The path is chosen on that thread from what the
// session offers (WaylandCapturePaths.h: wlroots' screencopy, KWin's
// ScreenShot2, the desktop portal), so a D-Bus question never delays the
// start either; every wait is bounded.

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "gfx/Bitmap.h"
#include "platform/wayland/WaylandCapturePaths.h"
#include "platform/wayland/WaylandConnection.h"

class TWaylandCapture {
 public:
  // The longest the compositor (or KWin) may take to answer any step of a
  // capture; the portal has its own bound (WaylandPortalCapture.h).
  static constexpr std::chrono::milliseconds kTimeout{5000};

  // `forced`: a path's name that must be used (FRAMLET_CAPTURE's value;
  // empty: the session decides).
  explicit TWaylandCapture(const TWaylandConnection& connection,
                           std::chrono::milliseconds timeout = kTimeout,
                           std::string forced = ForcedPathFromEnvironment());
  ~TWaylandCapture();  // waits for a capture under way
  TWaylandCapture(const TWaylandCapture&) = delete;
  TWaylandCapture& operator=(const TWaylandCapture&) = delete;

  // FRAMLET_CAPTURE's value, empty when unset.
  static std::string ForcedPathFromEnvironment();

  // The reason no capture can be made, said before anything starts: no
  // connection, no output, a forced path that is unknown, or screencopy
  // forced where the compositor lacks it. Empty when one may be made (what
  // the session bus offers is asked on the capture's thread).
  std::string Refusal() const;

  // Begins a capture of every output on a thread of its own; a snapshot
  // taken before is dropped. Does nothing while one is under way.
  void Start();
  // Waits for the capture begun last and says whether every output is in
  // the snapshot; if not, `error` says what failed (naming the output or
  // the service). Also true again after a successful capture's snapshot
  // was taken.
  bool Finish(std::string& error);
  // After a failed Finish: the user refused the desktop's screenshot
  // permission or closed its dialog.
  bool Declined() const { return declined_; }
  // The path the last successful capture took.
  std::optional<TCapturePath> PathTaken() const { return pathTaken_; }

  // The virtual desktop's rectangle the snapshot covers: the outputs'
  // bounding box, in desktop pixels (Left and Top may be negative).
  TRect Bounds() const { return bounds_; }
  // The snapshot of the last successful capture (pf32bit, Bounds()' size),
  // until it is taken; null otherwise.
  TBitmap* Snapshot() { return snapshot_ ? &*snapshot_ : nullptr; }
  // Hands the snapshot over (null afterwards).
  std::optional<TBitmap> TakeSnapshot();

 private:
  void Capture();
  // Runs the paths the session offers in turn.
  void CaptureByPlan();

  const TWaylandConnection& connection_;
  std::chrono::milliseconds timeout_;
  std::string forced_;
  std::string busAddress_;  // read where the capture is made, not on its thread
  TRect bounds_;
  std::thread thread_;
  bool started_ = false;
  bool succeeded_ = false;
  bool declined_ = false;
  std::optional<TCapturePath> pathTaken_;
  std::string error_;
  std::optional<TBitmap> snapshot_;
};
