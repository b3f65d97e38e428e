#include "platform/qt/QtDesktopMap.h"

#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace {

// Squared distance from a point to a rectangle (0 inside).
double DistanceSquared(double x, double y, double left, double top, double right, double bottom) {
  const double dx = x < left ? left - x : (x >= right ? x - right + 1 : 0);
  const double dy = y < top ? top - y : (y >= bottom ? y - bottom + 1 : 0);
  return dx * dx + dy * dy;
}

}  // namespace

double TQtDesktopMap::ScaleOf(const QScreen& screen, const TRect& desktop) {
  const int logical = screen.geometry().width();
  return logical > 0 ? double(desktop.Width()) / logical : 1.0;
}

TPoint TQtDesktopMap::ToDesktop(QPointF global) const {
  const QScreen* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    const double distance = DistanceSquared(global.x(), global.y(), g.left(), g.top(),
                                            g.left() + g.width(), g.top() + g.height());
    if (distance < best) {
      best = distance;
      nearest = screen;
    }
  }
  if (!nearest) return TPoint{int(std::floor(global.x())), int(std::floor(global.y()))};
  const QRect g = nearest->geometry();
  const TRect desktop = DesktopRectOf(*nearest);
  const double scale = ScaleOf(*nearest, desktop);
  return TPoint{desktop.Left + int(std::floor((global.x() - g.left()) * scale)),
                desktop.Top + int(std::floor((global.y() - g.top()) * scale))};
}

TRect TQtDesktopMap::ToDesktop(const QRect& global) const {
  const TPoint topLeft = ToDesktop(QPointF(global.topLeft()));
  const TPoint bottomRight = ToDesktop(QPointF(global.left() + global.width(),
                                               global.top() + global.height()));
  return TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

QPoint TQtDesktopMap::ToQt(TPoint desktop) const {
  const QScreen* nearest = nullptr;
  TRect nearestRect;
  double best = std::numeric_limits<double>::max();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const TRect r = DesktopRectOf(*screen);
    const double distance = DistanceSquared(desktop.X, desktop.Y, r.Left, r.Top, r.Right, r.Bottom);
    if (distance < best) {
      best = distance;
      nearest = screen;
      nearestRect = r;
    }
  }
  if (!nearest) return QPoint(desktop.X, desktop.Y);
  const QRect g = nearest->geometry();
  const double scale = ScaleOf(*nearest, nearestRect);
  return QPoint(g.left() + int(std::floor((desktop.X - nearestRect.Left) / scale)),
                g.top() + int(std::floor((desktop.Y - nearestRect.Top) / scale)));
}
