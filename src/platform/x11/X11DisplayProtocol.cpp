#include "platform/x11/X11DisplayProtocol.h"

#include "platform/x11/X11Stacking.h"
#include "platform/x11/X11WindowHints.h"

void TX11DisplayProtocol::RaiseWindow(QWidget& window) { RaiseThroughWindowManager(window); }

void TX11DisplayProtocol::SetTransientFor(QWidget& window, QWidget& owner) {
  ::SetTransientFor(window, owner);
}

void TX11DisplayProtocol::MarkAsPopupMenu(QWidget& menu) { ::MarkAsPopupMenu(menu); }

void TX11DisplayProtocol::MarkAsCloseOnlyWindow(QWidget& window) { ::MarkAsCloseOnlyWindow(window); }
