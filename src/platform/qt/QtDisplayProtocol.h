#pragma once
// What differs under Qt's windows between the display protocols (X11,
// Wayland): Qt's platform plugin, the window-manager requests Qt does not
// make itself, and whether a client may place its own top-level windows.

#include <QScreen>
#include <QWidget>

#include <utility>
#include <vector>

#include "gfx/Types.h"

class IQtDisplayProtocol {
 public:
  virtual ~IQtDisplayProtocol() = default;

  // Qt's platform plugin for this protocol ("xcb", "wayland").
  virtual const char* QtPlatformName() const = 0;
  // Further variables for Qt's start (given back their values afterwards).
  virtual std::vector<std::pair<const char*, const char*>> QtEnvironment() const { return {}; }
  // Called once Qt has started, while those variables are still set: makes
  // Qt settle what it would otherwise choose on first use, after them.
  virtual void SettleQtIntegration() const {}

  // False where the compositor alone places top-level windows (Wayland's
  // xdg-shell): then a frameless window over the whole desktop is one
  // full-screen window per screen, and a framed window with an owner is a
  // child of its owner's window, which the client does place.
  virtual bool PlacesTopLevels() const = 0;

  // Where `screen`'s pixels lie in the program's desktop, in pixels. Qt's
  // global coordinates are the display's logical ones; they are pixels on
  // X11, where this is the screen's geometry.
  virtual TRect DesktopRectOf(const QScreen& screen) const = 0;

  // Raises `window` to the top of its layer, also when the user did not just
  // click it.
  virtual void RaiseWindow(QWidget& window) = 0;
  // Keeps `window` above `owner` from now on, also when it is already shown.
  virtual void SetTransientFor(QWidget& window, QWidget& owner) = 0;
  // Called before `menu` is shown: it is a popup menu.
  virtual void MarkAsPopupMenu(QWidget& menu) = 0;
  // Called on the shown `window`: a fixed-size window with a title bar and
  // only the close button.
  virtual void MarkAsCloseOnlyWindow(QWidget& window) = 0;
};
