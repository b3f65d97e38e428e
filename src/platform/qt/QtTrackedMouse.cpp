#include "platform/qt/QtTrackedMouse.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

TQtTrackedMouse::TQtTrackedMouse(const IMouse& server, const TQtDesktopMap& map)
    : server_(&server), map_(map) {
  QCoreApplication::instance()->installEventFilter(this);
}

TQtTrackedMouse::TQtTrackedMouse(TPoint start, const TQtDesktopMap& map)
    : server_(nullptr), map_(map), position_(start) {
  QCoreApplication::instance()->installEventFilter(this);
}

TQtTrackedMouse::~TQtTrackedMouse() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

TPoint TQtTrackedMouse::CursorPos() const {
  if (!server_ || (under_ && under_->isVisible())) return position_;
  return server_->CursorPos();
}

bool TQtTrackedMouse::eventFilter(QObject* watched, QEvent* event) {
  // Only the native windows' events: the widgets get the same ones after them.
  if (!watched->isWindowType()) return false;
  auto* window = static_cast<QWindow*>(watched);
  const auto keep = [this](QPointF global) { position_ = map_.ToDesktop(global); };
  switch (event->type()) {
    case QEvent::Enter:
      under_ = window;
      keep(static_cast<QEnterEvent*>(event)->globalPosition());
      break;
    case QEvent::Leave:
      // A leave that arrives after the next window's enter is stale.
      if (under_ == window) under_ = nullptr;
      break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // Also while a popup has the pointer grabbed: its events come with
      // the pointer's true place wherever it is.
      keep(static_cast<QMouseEvent*>(event)->globalPosition());
      break;
    default:
      break;
  }
  return false;
}
