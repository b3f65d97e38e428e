#pragma once
// The X11 requests under Qt's windows: the xcb platform plugin, stacking
// through the window manager, and the window types Qt does not write.

#include "platform/qt/QtDisplayProtocol.h"

class TX11DisplayProtocol : public IQtDisplayProtocol {
 public:
  const char* QtPlatformName() const override { return "xcb"; }
  bool PlacesTopLevels() const override { return true; }
  // X11's coordinates are pixels: the screen's own geometry.
  TRect DesktopRectOf(const QScreen& screen) const override;
  void RaiseWindow(QWidget& window) override;
  void SetTransientFor(QWidget& window, QWidget& owner) override;
  void MarkAsPopupMenu(QWidget& menu) override;
  void MarkAsCloseOnlyWindow(QWidget& window) override;
};
