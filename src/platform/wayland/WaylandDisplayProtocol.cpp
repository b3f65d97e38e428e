#include "platform/wayland/WaylandDisplayProtocol.h"

#include <QOpenGLContext>

void TWaylandDisplayProtocol::SettleQtIntegration() const {
  (void)QOpenGLContext::supportsThreadedOpenGL();
}

TRect TWaylandDisplayProtocol::DesktopRectOf(const QScreen& screen) const {
  const std::string name = screen.name().toStdString();
  for (const TWaylandOutput& output : outputs_) {
    if (output.Name == name) return output.Desktop;
  }
  const QRect g = screen.geometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}
