#pragma once
// Qt's global coordinates and the program's desktop. The program sees one
// virtual desktop in pixels; Qt places windows in the display's logical
// coordinates, which differ from pixels on a scaled Wayland output. Each
// screen maps linearly between its logical geometry and its pixel
// rectangle; a point outside every screen takes the nearest screen's map.
// On X11 every screen's two rectangles are the same and the map is the
// identity.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScreen>

#include "gfx/Types.h"
#include "platform/qt/QtDisplayProtocol.h"

class TQtDesktopMap {
 public:
  explicit TQtDesktopMap(const IQtDisplayProtocol& protocol) : protocol_(protocol) {}

  // The desktop pixel under a point of Qt's global coordinates.
  TPoint ToDesktop(QPointF global) const;
  TRect ToDesktop(const QRect& global) const;
  // The point of Qt's global coordinates that shows a desktop pixel.
  QPoint ToQt(TPoint desktop) const;
  // Where `screen`'s pixels lie in the desktop.
  TRect DesktopRectOf(const QScreen& screen) const { return protocol_.DesktopRectOf(screen); }
  // Desktop pixels per logical unit on `screen` (its buffer scale).
  static double ScaleOf(const QScreen& screen, const TRect& desktop);

 private:
  const IQtDisplayProtocol& protocol_;
};
