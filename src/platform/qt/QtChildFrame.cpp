#include "platform/qt/QtChildFrame.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/qt/QtSupport.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/QtWindowSystem.h"

namespace {

constexpr int kBorder = 1;
const QColor kTitleColor(0x1e, 0x5f, 0xb4);
const QColor kTitleText(Qt::white);
const QColor kBorderColor(0x10, 0x30, 0x60);

QFont TitleFont() { return FontFor(TFontDesc{}); }

}  // namespace

TQtChildFrame::TQtChildFrame(TQtWindowPeer& peer) : peer_(peer) {
  // A surface of its own (a subsurface): moved and redrawn without the
  // frozen picture under it.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

int TQtChildFrame::TitleHeight() const { return QFontMetrics(TitleFont()).height() + 6; }

QPoint TQtChildFrame::ClientOffset() const { return QPoint(kBorder, kBorder + TitleHeight()); }

QSize TQtChildFrame::SizeAround(QSize client) const {
  return QSize(client.width() + 2 * kBorder, client.height() + 2 * kBorder + TitleHeight());
}

void TQtChildFrame::SetCaption(const QString& caption) {
  caption_ = caption;
  update(QRect(0, 0, width(), kBorder + TitleHeight()));
}

QRect TQtChildFrame::CloseButton() const {
  const int side = TitleHeight() - 4;
  return QRect(width() - kBorder - 2 - side, kBorder + 2, side, side);
}

void TQtChildFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBorderColor);
  const QRect title(kBorder, kBorder, width() - 2 * kBorder, TitleHeight());
  painter.fillRect(title, kTitleColor);
  painter.setFont(TitleFont());
  painter.setPen(kTitleText);
  const QRect close = CloseButton();
  painter.drawText(title.adjusted(4, 0, -(close.width() + 6), 0), Qt::AlignVCenter | Qt::AlignLeft,
                   caption_);
  painter.fillRect(close, closePressed_ ? kBorderColor : kTitleColor.lighter(130));
  painter.setPen(QPen(kTitleText, 2));
  const QRect cross = close.adjusted(4, 4, -4, -4);
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void TQtChildFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  peer_.TakeKeysFromViews();
  const QPoint at = event->position().toPoint();
  if (CloseButton().contains(at)) {
    closePressed_ = true;
    update(CloseButton());
    return;
  }
  if (at.y() >= kBorder + TitleHeight()) return;
  dragging_ = true;
  pressAt_ = peer_.System().DesktopMap().ToDesktop(event->globalPosition());
  const TRect bounds = peer_.Bounds();
  cornerAtPress_ = TPoint{bounds.Left, bounds.Top};
}

void TQtChildFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The pointer's desktop place, not the frame's own coordinates: the frame
  // itself moves meanwhile, perhaps onto another screen's window.
  const TPoint now = peer_.System().DesktopMap().ToDesktop(event->globalPosition());
  peer_.MoveChildByUser(TPoint{cornerAtPress_.X + now.X - pressAt_.X,
                               cornerAtPress_.Y + now.Y - pressAt_.Y});
}

void TQtChildFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (dragging_) {
    dragging_ = false;
    peer_.EndChildMove();
    return;
  }
  if (!closePressed_) return;
  closePressed_ = false;
  update(CloseButton());
  // A close is a click released on the button, as with a title bar's.
  if (CloseButton().contains(event->position().toPoint())) peer_.RequestClose();
}
