#pragma once
// The whole desktop captured through wlroots' screencopy
// (zwlr_screencopy_manager_v1): one frame per output, all requested at once,
// each into a shared-memory buffer (memfd, wl_shm) of the output's full
// pixel size, without the cursor (the program draws it), then converted on a
// thread per output into the snapshot (WaylandCaptureFormats.h: transforms,
// y_invert and 10-bit formats undone). A failed frame is asked for once
// more, then the capture fails naming the output.

#include <chrono>

#include "platform/wayland/WaylandCapturePath.h"
#include "platform/wayland/WaylandConnection.h"

class TScreencopyCapturePath : public IWaylandCapturePath {
 public:
  // `timeout`: the longest the compositor may take to answer any step.
  TScreencopyCapturePath(const TWaylandConnection& connection, std::chrono::milliseconds timeout);
  TCaptureOutcome Capture(TBitmap& snapshot, const TRect& bounds) override;

 private:
  const TWaylandConnection& connection_;
  std::chrono::milliseconds timeout_;
};
