#pragma once
// The whole desktop captured through KWin's org.kde.KWin.ScreenShot2: one
// CaptureScreen request per output, all sent at once, each with a pipe of
// its own that KWin writes the output's raw pixels into (at the output's
// native resolution, without the cursor), read while the other outputs'
// come. KWin serves only programs whose installed desktop entry lists the
// interface in X-KDE-DBUS-Restricted-Interfaces; its NoAuthorized error is
// TCaptureOutcome::NotPermitted, so the portal is asked next.

#include <chrono>
#include <cstdint>

#include "platform/wayland/WaylandCapturePath.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandSessionBus.h"

class TKWinCapturePath : public IWaylandCapturePath {
 public:
  // `timeout`: the longest KWin may take for the whole capture.
  TKWinCapturePath(const TWaylandConnection& connection, TWaylandSessionBus& bus,
                   std::chrono::milliseconds timeout);
  TCaptureOutcome Capture(TBitmap& snapshot, const TRect& bounds) override;

 private:
  const TWaylandConnection& connection_;
  TWaylandSessionBus& bus_;
  std::chrono::milliseconds timeout_;
};

// The QImage formats KWin sends: 4 RGB32, 5 ARGB32, 6 ARGB32_Premultiplied
// (blue, green, red, alpha in memory), 13 RGB888, 16 RGBX8888, 17 RGBA8888,
// 18 RGBA8888_Premultiplied. Bytes per pixel of `format`, 0 for another.
int KWinBytesPerPixel(std::uint32_t format);
// One row of `width` pixels of `format` as blue, green, red, 0 (a pixel
// that is not opaque is shown over black, as the desktop behind it is).
void ConvertKWinRow(std::uint32_t format, const std::uint8_t* source, std::uint8_t* target,
                    int width);
