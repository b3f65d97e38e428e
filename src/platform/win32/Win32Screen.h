#pragma once
// IScreen on Win32: the monitors from GetSystemMetrics/EnumDisplayMonitors and
// the pixels from the desktop window's device context.

#include "platform/Screen.h"

class TWin32Screen : public IScreen {
 public:
  std::vector<TRect> MonitorRects() const override;
  int VirtualScreenWidth() const override;
  int VirtualScreenHeight() const override;
  int IconWidth() const override;
  int IconHeight() const override;
  TDeviceFormat DisplayFormat() const override;
  bool CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height, int screenX,
                      int screenY) override;
};
