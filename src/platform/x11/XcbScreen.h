#pragma once
// IScreen on X11: the monitors from RandR, the root window's pixels by
// shared-memory GetImage.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Screen.h"
#include "platform/x11/XcbCapture.h"
#include "platform/x11/XcbConnection.h"

// The RandR version the server speaks; 0.0 without RandR.
struct TRandrVersion {
  std::uint32_t Major = 0;
  std::uint32_t Minor = 0;
};

class TXcbScreen : public IScreen {
 public:
  explicit TXcbScreen(const TXcbConnection& connection) : x_(connection), capture_(connection) {}

  // Makes a capture of the whole virtual screen ready on a thread of its own
  // (TXcbCapture::Prepare), while the program starts.
  void PrepareCapture();

  // RandR's active monitors (1.5), else its enabled CRTCs, else the root.
  std::vector<TRect> MonitorRects() const override;
  // The monitors' bounding box, as Windows sizes its virtual screen.
  int VirtualScreenWidth() const override;
  int VirtualScreenHeight() const override;
  // Cursor themes draw their standard size at 32 pixels, as Windows' icons.
  int IconWidth() const override { return 32; }
  int IconHeight() const override { return 32; }
  // 16 for 5-6-5 and 15 for 5-5-5 pixels (copied as they are), else 32:
  // blue, green, red, unused (depth 24 and 32 copied, any other true colour
  // and indexed visuals converted to 8 bits a channel).
  TDeviceFormat DisplayFormat() const override;
  // Why the root's pixels cannot be read (a sentence without its full stop);
  // empty when they can.
  std::string CaptureProblem() const;
  // Pixels outside the root window come out black.
  bool CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height, int screenX,
                      int screenY) override;

 private:
  TRect BoundingRect() const;
  // Asked once: a server's version does not change.
  TRandrVersion RandrVersion() const;

  const TXcbConnection& x_;
  mutable std::optional<TRandrVersion> randrVersion_;
  TXcbCapture capture_;
};
