#include "platform/qt/QtHintWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "platform/qt/QtSupport.h"

namespace {

constexpr int kPadding = 2;
const QColor kInfoBackground(255, 255, 225);

// The hint's text grows with the screen's density, as the menus' does
// (Qt's own scaling is off).
int Scaled(int designed) { return (designed * std::max(ScreenPixelsPerInch(), 96) + 48) / 96; }

QFont HintFont() {
  TFontDesc font;
  font.Height = Scaled(font.Height);
  return FontFor(font);
}

TRect MonitorAt(TPoint screen) {
  QScreen* monitor = QGuiApplication::screenAt(QPoint(screen.X, screen.Y));
  if (!monitor) monitor = QGuiApplication::primaryScreen();
  if (!monitor) return TRect{screen.X, screen.Y, screen.X + (1 << 16), screen.Y + (1 << 16)};
  const QRect geometry = monitor->geometry();
  return TRect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
               geometry.top() + geometry.height()};
}

}  // namespace

TPoint HintWindowPlace(TPoint at, int width, int height, const TRect& monitor) {
  return TPoint{std::max(std::min(at.X, monitor.Right - width), monitor.Left),
                std::max(std::min(at.Y, monitor.Bottom - height), monitor.Top)};
}

TQtHintWindow::TQtHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);
}

void TQtHintWindow::ShowText(const std::string& text, TPoint screen) {
  lines_ = SplitHintLines(QString::fromStdString(text));
  const QFontMetrics metrics(HintFont());
  int width = 0;
  for (const QString& line : lines_) width = std::max(width, metrics.horizontalAdvance(line));
  const int padding = Scaled(kPadding);
  const int windowWidth = width + 2 * padding + 2 + 2 * padding;
  const int windowHeight = metrics.height() * int(lines_.size()) + 2 * padding + 2;
  const TPoint place = HintWindowPlace(screen, windowWidth, windowHeight, MonitorAt(screen));
  setGeometry(place.X, place.Y, windowWidth, windowHeight);
  // Shown relative to the window under it where popups are placed so
  // (Wayland), not to the one that last had the keyboard.
  winId();
  if (QWindow* under = QGuiApplication::topLevelAt(QPoint(place.X, place.Y));
      under && windowHandle() && under != windowHandle()) {
    windowHandle()->setTransientParent(under);
  }
  show();
  raise();
  update();
}

void TQtHintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kInfoBackground);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFont font = HintFont();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int padding = Scaled(kPadding);
  int y = padding + 1;
  for (const QString& line : lines_) {
    painter.drawText(QPoint(2 * padding + 1, y + metrics.ascent()), line);
    y += metrics.height();
  }
}
