#pragma once
// The pointer position without a round trip to the X server while the
// pointer is over one of the program's windows: there every move reaches
// the program as an event anyway. Elsewhere (a window manager's title bar)
// the server is asked; where none can be (Wayland tells a client the
// pointer's place only over its own surfaces) the last place seen stands. The magnifier asks every 10 ms; a query costs its
// redraw about a sixth.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "platform/Cursor.h"
#include "platform/qt/QtDesktopMap.h"

class TQtTrackedMouse : public QObject, public IMouse {
 public:
  // Watches the events of every window of the application; `server` answers
  // when the pointer is not over one of them.
  TQtTrackedMouse(const IMouse& server, const TQtDesktopMap& map);
  // Without a server: the last place seen, `start` before any.
  TQtTrackedMouse(TPoint start, const TQtDesktopMap& map);
  ~TQtTrackedMouse() override;
  TQtTrackedMouse(const TQtTrackedMouse&) = delete;
  TQtTrackedMouse& operator=(const TQtTrackedMouse&) = delete;

  TPoint CursorPos() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const IMouse* server_;
  const TQtDesktopMap& map_;
  QPointer<QWindow> under_;  // the window the pointer entered last and has not left
  TPoint position_;          // where the last pointer event of that window put it (desktop)
};
