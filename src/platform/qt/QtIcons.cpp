#include "platform/qt/QtIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Both drawn on a 32-pixel grid and scaled down for the smaller sizes.
QPixmap MainIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(QRect(2, 2, 28, 28), QColor(0x1e, 0x5f, 0xb4));
  painter.fillRect(QRect(5, 5, 22, 22), QColor(0xdf, 0xe9, 0xf7));
  painter.setPen(QPen(QColor(0xc8, 0x1e, 0x1e), 2));
  painter.drawLine(16, 8, 16, 24);
  painter.drawLine(8, 16, 24, 16);
  return pixmap;
}

QPixmap MagnifierIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x5a, 0x3c, 0x14), 5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(19, 19, 29, 29);
  painter.setPen(QPen(QColor(0x1e, 0x5f, 0xb4), 3));
  painter.setBrush(QColor(0xdf, 0xe9, 0xf7));
  painter.drawEllipse(QPoint(13, 13), 10, 10);
  return pixmap;
}

QIcon IconOf(const QPixmap& pixmap) {
  QIcon icon(pixmap);
  icon.addPixmap(pixmap.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return icon;
}

}  // namespace

QIcon ProgramIcon(const std::string& name) {
  if (name == "MAINICON") return IconOf(MainIcon());
  if (name == "MAGNIFIER") return IconOf(MagnifierIcon());
  return QIcon();
}
