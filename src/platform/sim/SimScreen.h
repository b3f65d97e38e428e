#pragma once
// Simulated monitors and desktop pixels. The desktop is painted by the test
// in screen coordinates; pixels outside every monitor stay black.

#include <optional>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/Screen.h"
#include "platform/WindowSystem.h"

class TSimScreen : public IScreen {
 public:
  // One 1024 x 768 monitor at 32 bits per pixel.
  TSimScreen();
  ~TSimScreen() override;
  TSimScreen(const TSimScreen&) = delete;
  TSimScreen& operator=(const TSimScreen&) = delete;

  std::vector<TRect> MonitorRects() const override { return monitors_; }
  int VirtualScreenWidth() const override;
  int VirtualScreenHeight() const override;
  int IconWidth() const override { return iconSize_; }
  int IconHeight() const override { return iconSize_; }
  TDeviceFormat DisplayFormat() const override { return format_; }
  bool CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height, int screenX,
                      int screenY) override;

  // New monitors (the first is the primary one and should start at 0, 0);
  // the desktop turns black. The virtual screen is their bounding box.
  void SetMonitors(std::vector<TRect> monitors);
  // The display depth (1, 4, 8, 15, 16, 24 or 32); 8 bits and fewer get the
  // default palette of that depth unless one is given. Installed as the
  // device format at once.
  void SetDisplayDepth(int bitsPerPixel, std::vector<TRGBQuad> palette = {});
  // Overrides SM_CXVIRTUALSCREEN / SM_CYVIRTUALSCREEN (nullopt: the bounding box).
  void SetVirtualScreenSize(std::optional<TSize> size) { virtualSizeOverride_ = size; }
  void SetIconSize(int size) { iconSize_ = size; }
  // Makes CopyScreenRect fail (no desktop device context).
  bool FailCapture = false;

  // Painting the desktop, screen coordinates, clipped to the monitors.
  void FillDesktop(const TRect& screenRect, TColor color);
  void SetDesktopPixel(int x, int y, TColor color);
  void DrawOnDesktop(const TBitmap& picture, int screenX, int screenY);
  TColor DesktopPixel(int x, int y) const;
  // Top-left corner of the monitors' bounding box.
  TPoint VirtualOrigin() const { return {bounds_.Left, bounds_.Top}; }
  int CaptureCount() const { return captureCount_; }

 private:
  bool OnMonitor(int x, int y) const;

  std::vector<TRect> monitors_;
  TRect bounds_;
  TBitmap desktop_;  // pf32bit, the bounding box of the monitors
  TDeviceFormat format_;
  TDeviceFormat previousFormat_;
  std::optional<TSize> virtualSizeOverride_;
  int iconSize_ = 32;
  int captureCount_ = 0;
};
