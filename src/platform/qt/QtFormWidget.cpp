#include "platform/qt/QtFormWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

#include "platform/qt/QtSupport.h"
#include "platform/qt/QtWindowCanvas.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/QtWindowSystem.h"

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return TMouseButton::mbRight;
  if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

TRect TRectOf(const QRect& rect) {
  return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

TQtFormWidget::TQtFormWidget(TQtWindowPeer& peer, QScreen* screen) : peer_(peer), screen_(screen) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted by the form: no background fill first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_QuitOnClose, false);
  // The form paints no focus and no palette colour, so neither a change of
  // the focus (a popup menu takes it when it opens) nor of the active
  // window may repaint it: Qt repaints the whole widget on both, a whole
  // frozen desktop here.
  QPalette same = palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = QPalette::ColorRole(role);
    same.setBrush(QPalette::Inactive, colorRole, same.brush(QPalette::Active, colorRole));
  }
  setPalette(same);
}

void TQtFormWidget::SetClientArea(const QRect& area) { area_ = area; }

double TQtFormWidget::Scale() const {
  if (!screen_) return 1.0;
  const int logical = screen_->geometry().width();
  return logical > 0 ? double(area_.width()) / logical : 1.0;
}

QRect TQtFormWidget::LocalOf(const QRect& client) const {
  if (!screen_) return client;
  const double scale = Scale();
  const QRect inView = client.intersected(area_).translated(-area_.topLeft());
  if (inView.isEmpty()) return {};
  const int left = int(std::floor(inView.left() / scale));
  const int top = int(std::floor(inView.top() / scale));
  const int right = int(std::ceil((inView.left() + inView.width()) / scale));
  const int bottom = int(std::ceil((inView.top() + inView.height()) / scale));
  return QRect(left, top, right - left, bottom - top);
}

void TQtFormWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  TQtWindowCanvas canvas(painter, scratch_);
  const double scale = Scale();
  if (screen_) {
    // The painter in client pixels: one bitmap pixel on one screen pixel.
    painter.scale(1 / scale, 1 / scale);
    painter.translate(-area_.topLeft());
  }
  // Each rectangle of the dirty region on its own: a rubber band dirties
  // only its four edges, not the selection between them.
  QRegion painted;
  for (const QRect& local : event->region()) {
    QRect rect = local;
    if (screen_) {
      const int left = int(std::floor(local.left() * scale));
      const int top = int(std::floor(local.top() * scale));
      const int right = int(std::ceil((local.left() + local.width()) * scale));
      const int bottom = int(std::ceil((local.top() + local.height()) * scale));
      rect = QRect(left, top, right - left, bottom - top).translated(area_.topLeft()) & area_;
    }
    if (rect.isEmpty()) continue;
    painter.save();
    painter.setClipRect(rect);
    peer_.events_.PeerPaint(canvas, TRectOf(rect));
    painter.restore();
    painted += rect;
  }
  peer_.pending_ -= painted;
}

void TQtFormWidget::WatchExactPointer() {
  winId();
  QWindow* window = windowHandle();
  if (!window) return;
  window->installEventFilter(this);
  // The compositor may tell the window its output (and with it the buffer
  // scale) only after the first paint: everything is painted again then.
  QObject::connect(window, &QWindow::screenChanged, this, [this] { update(); });
}

bool TQtFormWidget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (watched == windowHandle()) exactLocal_ = static_cast<QMouseEvent*>(event)->position();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

QPoint TQtFormWidget::ClientPoint(const QMouseEvent& event) const {
  if (!screen_) return event.position().toPoint();
  // The native window's exact place where it is this event's (a view fills
  // its window, so the two places differ only by Qt's rounding).
  const QPointF local =
      exactLocal_.toPoint() == event.position().toPoint() ? exactLocal_ : event.position();
  const TPoint desktop =
      peer_.system_.DesktopMap().ToDesktop(QPointF(geometry().topLeft()) + local);
  const TRect bounds = peer_.Bounds();
  return QPoint(desktop.X - bounds.Left, desktop.Y - bounds.Top);
}

void TQtFormWidget::Press(const QMouseEvent& event, bool doubleClick) {
  if (event.button() != Qt::LeftButton && event.button() != Qt::RightButton &&
      event.button() != Qt::MiddleButton) {
    return;
  }
  // A press in a view gives it the keys again, one in a child takes them.
  if (screen_) peer_.GiveKeysToViews();
  if (peer_.InChildFrame()) peer_.TakeKeysFromViews();
  TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
  if (doubleClick) shift.Include(TShiftStateFlag::ssDouble);
  const QPoint at = ClientPoint(event);
  peer_.events_.PeerMouseDown(ButtonOf(event.button()), shift, at.x(), at.y());
}

void TQtFormWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = ClientPoint(*event);
  peer_.events_.PeerMouseUp(ButtonOf(event->button()),
                            ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TQtFormWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ClientPoint(*event);
  peer_.events_.PeerMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TQtFormWidget::wheelEvent(QWheelEvent* event) {
  const TPoint global = peer_.system_.DesktopMap().ToDesktop(event->globalPosition());
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  if (delta == 0) return;
  peer_.events_.PeerMouseWheel(ShiftStateOf(event->modifiers(), event->buttons()), delta, global);
}

void TQtFormWidget::leaveEvent(QEvent*) {
  // Between two views of one window the pointer has not left the window.
  if (screen_ && peer_.PointerOverView()) return;
  peer_.events_.PeerMouseLeave();
}

void TQtFormWidget::keyPressEvent(QKeyEvent* event) {
  TQtWindowPeer& target = peer_.KeyTarget();
  const TKey key = VirtualKeyOf(*event);
  const TShiftState shift = ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons());
  const std::shared_ptr<bool> alive = target.alive_;
  const bool taken = key != 0 && target.events_.PeerKeyDown(key, shift);
  if (!*alive || taken) return;
  const char16_t character = CharacterOf(*event);
  if (character != 0) target.events_.PeerKeyPress(character);
}

void TQtFormWidget::keyReleaseEvent(QKeyEvent* event) {
  TQtWindowPeer& target = peer_.KeyTarget();
  const TKey key = VirtualKeyOf(*event);
  if (key != 0) {
    target.events_.PeerKeyUp(key, ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons()));
  }
}

void TQtFormWidget::closeEvent(QCloseEvent* event) {
  // The form decides; it hides the window itself when it allows the close.
  event->ignore();
  peer_.events_.PeerCloseRequest();
}

void TQtFormWidget::moveEvent(QMoveEvent*) {
  if (screen_ || peer_.InChildFrame()) return;
  if (!peer_.settingBounds_ && isVisible()) peer_.events_.PeerMoved(peer_.Bounds());
}
