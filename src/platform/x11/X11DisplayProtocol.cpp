#include "platform/x11/X11DisplayProtocol.h"

#include "platform/x11/X11Stacking.h"
#include "platform/x11/X11WindowHints.h"

TRect TX11DisplayProtocol::DesktopRectOf(const QScreen& screen) const {
  const QRect g = screen.geometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void TX11DisplayProtocol::RaiseWindow(QWidget& window) { RaiseThroughWindowManager(window); }

void TX11DisplayProtocol::SetTransientFor(QWidget& window, QWidget& owner) {
  ::SetTransientFor(window, owner);
}

void TX11DisplayProtocol::MarkAsPopupMenu(QWidget& menu) { ::MarkAsPopupMenu(menu); }

void TX11DisplayProtocol::MarkAsCloseOnlyWindow(QWidget& window) { ::MarkAsCloseOnlyWindow(window); }
