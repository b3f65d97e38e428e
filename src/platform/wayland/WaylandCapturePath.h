#pragma once
// One way of capturing the whole desktop into the snapshot
// (WaylandCapturePaths.h says which is used where). Runs on the capture's
// thread (WaylandCapture.h); every wait is bounded.

#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"

struct TCaptureOutcome {
  enum class TKind {
    Captured,      // every output is in the snapshot
    NotPermitted,  // the desktop does not let this program use the path: the next is tried
    Declined,      // the user said no (refused or closed the desktop's dialog)
    Failed,
  };
  TKind Kind = TKind::Failed;
  std::string Error;  // for all but Captured: what went wrong, in a sentence

  static TCaptureOutcome Done() { return {TKind::Captured, {}}; }
  static TCaptureOutcome Failure(std::string error) { return {TKind::Failed, std::move(error)}; }
};

class IWaylandCapturePath {
 public:
  virtual ~IWaylandCapturePath() = default;
  // Fills every output's Desktop rectangle of `snapshot` (pf32bit, black,
  // as large as `bounds`, the outputs' bounding box in desktop pixels; so
  // an output's pixels go to its Desktop rectangle less bounds' corner).
  virtual TCaptureOutcome Capture(TBitmap& snapshot, const TRect& bounds) = 0;
};
