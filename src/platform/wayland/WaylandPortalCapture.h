#pragma once
// The whole desktop captured through the desktop portal's
// org.freedesktop.portal.Screenshot, non-interactive: one request, whose
// Response signal names a PNG file of every output without the cursor.
// The file is read, removed (WaylandPortalFile.h) and decoded into the
// snapshot (WaylandPortalPng.h). GNOME asks the user once whether programs
// may take screenshots; a refusal, or the dialog closed (responses 1 and
// 2), is TCaptureOutcome::Declined. One request at a time in the process:
// several at once have left a portal stuck.

#include <chrono>

#include "platform/wayland/WaylandCapturePath.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandSessionBus.h"

class TPortalCapturePath : public IWaylandCapturePath {
 public:
  // The longest the portal may take to deliver its picture...
  static constexpr std::chrono::milliseconds kTimeout{10000};
  // ...unless the permission store holds no "yes" for screenshots yet: then
  // GNOME shows its dialog first and the user has this long to answer.
  static constexpr std::chrono::milliseconds kDialogTimeout{120000};

  TPortalCapturePath(const TWaylandConnection& connection, TWaylandSessionBus& bus,
                     std::chrono::milliseconds timeout = kTimeout);
  TCaptureOutcome Capture(TBitmap& snapshot, const TRect& bounds) override;

 private:
  // Whether the portal will ask the user first (no "yes" stored).
  bool PermissionAsked();

  const TWaylandConnection& connection_;
  TWaylandSessionBus& bus_;
  std::chrono::milliseconds timeout_;
};
