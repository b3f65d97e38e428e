#pragma once
// The frame of a window shown as a child of another window's surface
// (where the compositor alone places top-level windows and would put a
// tool window anywhere): a border and a title bar with the caption and a
// close button, drawn by us because no compositor draws them for a child.
// Dragging the title bar moves the window, also onto another screen.

#include <QPoint>
#include <QString>
#include <QWidget>

#include "gfx/Types.h"

class TQtWindowPeer;

class TQtChildFrame : public QWidget {
 public:
  explicit TQtChildFrame(TQtWindowPeer& peer);

  // The client's place inside the frame, and the frame's size around a
  // client of `client`'s size.
  QPoint ClientOffset() const;
  QSize SizeAround(QSize client) const;
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int TitleHeight() const;
  QRect CloseButton() const;

  TQtWindowPeer& peer_;
  QString caption_;
  bool dragging_ = false;
  bool closePressed_ = false;
  TPoint pressAt_;        // the pointer's desktop place at the press
  TPoint cornerAtPress_;  // the window's desktop corner then
};
