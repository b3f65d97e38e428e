#pragma once
// The whole desktop captured through wlroots' screencopy
// (zwlr_screencopy_manager_v1): one frame per output, all requested at once,
// each into a shared-memory buffer (memfd, wl_shm) of the output's full
// pixel size, without the cursor (the program draws it), then converted on a
// thread per output into one snapshot of the virtual desktop (pixels outside
// every output black). Runs on a thread of its own, so it goes on while the
// program starts; every wait is bounded.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "gfx/Bitmap.h"
#include "platform/wayland/WaylandConnection.h"

class TWaylandCapture {
 public:
  // The longest the compositor may take to answer any step of a capture.
  static constexpr std::chrono::milliseconds kTimeout{5000};

  explicit TWaylandCapture(const TWaylandConnection& connection,
                           std::chrono::milliseconds timeout = kTimeout);
  ~TWaylandCapture();  // waits for a capture under way
  TWaylandCapture(const TWaylandCapture&) = delete;
  TWaylandCapture& operator=(const TWaylandCapture&) = delete;

  // The reason no capture can be made, said before anything starts: no
  // connection, no screencopy (`the compositor "sway" offers no screen
  // capture (zwlr_screencopy_manager_v1)`), no output. Empty when one can.
  std::string Refusal() const;

  // Begins a capture of every output on a thread of its own; a snapshot
  // taken before is dropped. Does nothing while one is under way.
  void Start();
  // Waits for the capture begun last and says whether every output is in
  // the snapshot; if not, `error` says what failed (naming the output).
  // Also true again after a successful capture's snapshot was taken.
  bool Finish(std::string& error);

  // The virtual desktop's rectangle the snapshot covers: the outputs'
  // bounding box, in desktop pixels (Left and Top may be negative).
  TRect Bounds() const { return bounds_; }
  // The snapshot of the last successful capture (pf32bit, Bounds()' size),
  // until it is taken; null otherwise.
  TBitmap* Snapshot() { return snapshot_ ? &*snapshot_ : nullptr; }
  // Hands the snapshot over (null afterwards).
  std::optional<TBitmap> TakeSnapshot();

 private:
  class TRun;

  void Capture();

  const TWaylandConnection& connection_;
  std::chrono::milliseconds timeout_;
  TRect bounds_;
  std::thread thread_;
  bool started_ = false;
  bool succeeded_ = false;
  std::string error_;
  std::optional<TBitmap> snapshot_;
};
