#pragma once
// Qt's windows on Wayland: the wayland platform plugin; the compositor alone
// places top-level windows (xdg-shell), so the frozen desktop is one
// full-screen view per output and the magnifier a child of one of them;
// the outputs' pixels lie in the desktop where the capture put them. The
// stacking requests of X11 have no counterpart: views are full-screen,
// children stay on their parents, Qt gives popups and dialogs their parent.

#include <vector>

#include "platform/qt/QtDisplayProtocol.h"
#include "platform/wayland/WaylandOutputs.h"

class TWaylandDisplayProtocol : public IQtDisplayProtocol {
 public:
  // `outputs` as the capture laid them out; they outlive the protocol.
  explicit TWaylandDisplayProtocol(const std::vector<TWaylandOutput>& outputs)
      : outputs_(outputs) {}

  const char* QtPlatformName() const override { return "wayland"; }
  // Every window paints into shared memory: no OpenGL integration is
  // loaded (it would start the whole graphics stack for nothing). Qt picks
  // it on first use, so it is made to pick while the variable is set.
  std::vector<std::pair<const char*, const char*>> QtEnvironment() const override {
    return {{"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "shared-memory-only"}};
  }
  void SettleQtIntegration() const override;
  bool PlacesTopLevels() const override { return false; }
  // The output of the screen's name; a screen the capture did not see
  // (it came later) keeps its logical geometry.
  TRect DesktopRectOf(const QScreen& screen) const override;
  void RaiseWindow(QWidget&) override {}
  void SetTransientFor(QWidget&, QWidget&) override {}
  void MarkAsPopupMenu(QWidget&) override {}
  void MarkAsCloseOnlyWindow(QWidget&) override {}

 private:
  const std::vector<TWaylandOutput>& outputs_;
};
