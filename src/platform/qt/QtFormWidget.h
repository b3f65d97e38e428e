#pragma once
// The widget a window peer paints into and takes its input from: it only
// translates Qt's events for the form. Either the peer's own widget (client
// coordinates are the widget's), or one view of a desktop-wide window where
// the compositor alone places top-level windows: full-screen on one
// screen, showing the part of the window's client area that lies there,
// one buffer pixel per screen pixel.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>

class TQtWindowPeer;

class TQtFormWidget : public QWidget {
 public:
  // `screen` null: the peer's own widget; else a view on that screen.
  TQtFormWidget(TQtWindowPeer& peer, QScreen* screen);

  QScreen* ViewScreen() const { return screen_; }
  // A view's part of the client area, in client coordinates (pixels).
  void SetClientArea(const QRect& area);
  QRect ClientArea() const { return area_; }
  // A client rectangle in the view's logical coordinates (enclosing it).
  QRect LocalOf(const QRect& client) const;
  // Watches the view's native window for the pointer's exact place (Qt
  // hands widgets their mouse events at whole logical pixels: half the
  // pixels of a scale-2 output).
  void WatchExactPointer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override { Press(*event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(*event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent*) override;
  // Tab is a key like any other here, not a focus move.
  bool focusNextPrevChild(bool) override { return false; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press(const QMouseEvent& event, bool doubleClick);
  // The event's place in client coordinates: a view maps the pointer's
  // global place, which stays right while a drag goes on over another
  // screen (the pressed view keeps the pointer until the release).
  QPoint ClientPoint(const QMouseEvent& event) const;
  // Device pixels per logical unit of a view (its buffer scale).
  double Scale() const;

  TQtWindowPeer& peer_;
  QScreen* screen_;
  QRect area_;
  QPointF exactLocal_;  // the last mouse event's place on the native window
  QImage scratch_;
};
