#include "platform/qt/QtWindowPeer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "platform/qt/QtIcons.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/QtWindowCanvas.h"
#include "platform/qt/QtWindowSystem.h"

// The widget of one peer: it only translates Qt's events.
class TQtFormWidget : public QWidget {
 public:
  explicit TQtFormWidget(TQtWindowPeer& peer) : peer_(peer) {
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

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    TQtWindowCanvas canvas(painter, scratch_);
    // Each rectangle of the dirty region on its own: a rubber band dirties
    // only its four edges, not the selection between them.
    for (const QRect& rect : event->region()) {
      painter.save();
      painter.setClipRect(rect);
      peer_.events_.PeerPaint(canvas, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
      painter.restore();
    }
    peer_.pending_ -= event->region();
  }

  void mousePressEvent(QMouseEvent* event) override { Press(*event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(*event, true); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    peer_.events_.PeerMouseUp(ButtonOf(event->button()),
                              ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    peer_.events_.PeerMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
  }

  void wheelEvent(QWheelEvent* event) override {
    const QPoint global = event->globalPosition().toPoint();
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) return;
    peer_.events_.PeerMouseWheel(ShiftStateOf(event->modifiers(), event->buttons()), delta,
                                 TPoint{global.x(), global.y()});
  }

  void leaveEvent(QEvent*) override { peer_.events_.PeerMouseLeave(); }
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}



  void keyPressEvent(QKeyEvent* event) override {
    const TKey key = VirtualKeyOf(*event);
    const TShiftState shift = ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons());
    const std::shared_ptr<bool> alive = peer_.alive_;
    const bool taken = key != 0 && peer_.events_.PeerKeyDown(key, shift);
    if (!*alive || taken) return;
    const char16_t character = CharacterOf(*event);
    if (character != 0) peer_.events_.PeerKeyPress(character);
  }

  void keyReleaseEvent(QKeyEvent* event) override {
    const TKey key = VirtualKeyOf(*event);
    if (key != 0) {
      peer_.events_.PeerKeyUp(key, ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons()));
    }
  }

  void closeEvent(QCloseEvent* event) override {
    // The form decides; it hides the window itself when it allows the close.
    event->ignore();
    peer_.events_.PeerCloseRequest();
  }

  void moveEvent(QMoveEvent*) override {
    if (!peer_.settingBounds_ && isVisible()) peer_.events_.PeerMoved(peer_.Bounds());
  }

  // Tab is a key like any other here, not a focus move.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  static TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return TMouseButton::mbRight;
    if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
  }

  void Press(const QMouseEvent& event, bool doubleClick) {
    if (event.button() != Qt::LeftButton && event.button() != Qt::RightButton &&
        event.button() != Qt::MiddleButton) {
      return;
    }
    TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    if (doubleClick) shift.Include(TShiftStateFlag::ssDouble);
    const QPoint at = event.position().toPoint();
    peer_.events_.PeerMouseDown(ButtonOf(event.button()), shift, at.x(), at.y());
  }

  TQtWindowPeer& peer_;
  QImage scratch_;
};

TQtWindowPeer::TQtWindowPeer(TQtWindowSystem& system, IWindowEvents& events)
    : system_(system), events_(events), widget_(std::make_unique<TQtFormWidget>(*this)) {
  flags_ = Qt::Window | Qt::FramelessWindowHint;
  widget_->setWindowFlags(flags_);
  widget_->setWindowIcon(ProgramIcon("MAINICON"));
  widget_->setGeometry(0, 0, 0, 0);
  system_.PeerCreated(this);
}

TQtWindowPeer::~TQtWindowPeer() {
  *alive_ = false;
  system_.PeerDestroyed(this);
  widget_.reset();
}

QWidget& TQtWindowPeer::Widget() { return *widget_; }

bool TQtWindowPeer::FixedSize() const {
  return border_ == TFormBorderStyle::bsSingle || border_ == TFormBorderStyle::bsDialog ||
         border_ == TFormBorderStyle::bsToolWindow;
}

bool TQtWindowPeer::CloseButtonOnly() const {
  return !Frameless() && FixedSize() && flags_.testFlag(Qt::WindowCloseButtonHint) &&
         !flags_.testFlag(Qt::WindowMinimizeButtonHint) && !flags_.testFlag(Qt::WindowMaximizeButtonHint);
}

void TQtWindowPeer::ApplyWindowManagerHints() {
  if (CloseButtonOnly() && widget_->windowHandle()) system_.Protocol().MarkAsCloseOnlyWindow(*widget_);
}

void TQtWindowPeer::SetBounds(const TRect& bounds) {
  // The place is the frame's top-left corner, as on Windows, so a framed
  // window placed at the top of a screen keeps its title bar on it; Qt has
  // the window manager put the frame there (north-west gravity), whatever
  // its widths. The size is the client area's: the frame's widths are known
  // only once the window has been on the screen.
  settingBounds_ = true;
  const QSize client(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
  if (FixedSize()) widget_->setFixedSize(client);
  widget_->resize(client);
  widget_->move(bounds.Left, bounds.Top);
  settingBounds_ = false;
  // Until the window manager has framed the window, Qt cannot tell where
  // the frame goes: the corner is placed again once the frame is known.
  cornerToKeep_.reset();
  if (!Frameless() && !FrameKnown()) cornerToKeep_ = QPoint(bounds.Left, bounds.Top);
  MapIfOnScreen();
}

bool TQtWindowPeer::FrameKnown() const {
  const QWindow* window = widget_->windowHandle();
  return window != nullptr && widget_->isVisible() && !window->frameMargins().isNull();
}

void TQtWindowPeer::KeepCornerOnceFramed(int triesLeft) {
  if (!cornerToKeep_ || !widget_->isVisible()) return;
  if (FrameKnown()) {
    const QPoint corner = *cornerToKeep_;
    cornerToKeep_.reset();
    settingBounds_ = true;
    widget_->move(corner);
    settingBounds_ = false;
    return;
  }
  if (triesLeft <= 0) return;
  // The frame's widths arrive from the window manager after the map.
  const std::shared_ptr<bool> alive = alive_;
  QTimer::singleShot(10, widget_.get(), [this, alive, triesLeft] {
    if (*alive) KeepCornerOnceFramed(triesLeft - 1);
  });
}

TRect TQtWindowPeer::Bounds() const {
  // pos() is the frame's corner once the window manager has framed the
  // window (the client's before), the counterpart of move() above.
  const QPoint corner = widget_->pos();
  return TRect{corner.x(), corner.y(), corner.x() + widget_->width(),
               corner.y() + widget_->height()};
}

void TQtWindowPeer::SetClientSize(int width, int height) {
  settingBounds_ = true;
  if (FixedSize()) {
    widget_->setFixedSize(width, height);
  } else {
    widget_->resize(width, height);
  }
  settingBounds_ = false;
}

TSize TQtWindowPeer::ClientSize() const { return TSize{widget_->width(), widget_->height()}; }

TPoint TQtWindowPeer::ClientOrigin() const {
  const QPoint origin = widget_->mapToGlobal(QPoint(0, 0));
  return TPoint{origin.x(), origin.y()};
}

void TQtWindowPeer::SetBorder(TFormBorderStyle style, const TBorderIcons& icons) {
  border_ = style;
  const bool onTop = flags_.testFlag(Qt::WindowStaysOnTopHint);
  Qt::WindowFlags flags = style == TFormBorderStyle::bsToolWindow ? Qt::Tool : Qt::Window;
  if (style == TFormBorderStyle::bsNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.biSystemMenu) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      const bool dialog = style == TFormBorderStyle::bsDialog;
      if (icons.biMinimize && !dialog) flags |= Qt::WindowMinimizeButtonHint;
      if (icons.biMaximize && !dialog) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (onTop) flags |= Qt::WindowStaysOnTopHint;
  flags_ = flags;
  ApplyFlags();
  if (FixedSize()) {
    widget_->setFixedSize(widget_->size());
  } else {
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TQtWindowPeer::SetFormStyle(TFormStyle style) {
  const bool onTop = style == TFormStyle::fsStayOnTop;
  if (flags_.testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  flags_.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (QWindow* window = widget_->windowHandle()) {
    // In place: recreating the window would hide it and lose its place.
    widget_->overrideWindowFlags(flags_);
    window->setFlags(flags_);
    ApplyWindowManagerHints();
    // The new flags may have given the window a new native one.
    if (widget_->isVisible()) {
      StackAboveOwner();
      system_.StackOwnedAbove(this);
    }
    return;
  }
  ApplyFlags();
}

void TQtWindowPeer::ApplyFlags() {
  const bool visible = widget_->isVisible();
  const QRect geometry = widget_->geometry();
  settingBounds_ = true;
  widget_->setWindowFlags(flags_);
  widget_->setGeometry(geometry);
  if (visible) {
    widget_->show();
    ApplyWindowManagerHints();
  }
  settingBounds_ = false;
}

void TQtWindowPeer::SetCaption(const std::string& caption) {
  widget_->setWindowTitle(QString::fromStdString(caption));
}

void TQtWindowPeer::SetIconResource(const std::string& name) {
  const QIcon icon = ProgramIcon(name);
  if (!icon.isNull()) widget_->setWindowIcon(icon);
}

bool TQtWindowPeer::OnSomeScreen(const QRect& frame) const {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(frame)) return true;
  }
  return false;
}

void TQtWindowPeer::SetVisible(bool visible) {
  // A window parked wholly off the screens is made but not mapped until it
  // is moved onto one: window managers pull a mapped window onto a screen,
  // and one hidden again at once can stay there (the map request is handled
  // after the unmap).
  if (visible && !OnSomeScreen(widget_->frameGeometry())) {
    widget_->winId();
    shownOffScreen_ = true;
    return;
  }
  shownOffScreen_ = false;
  focusPending_ = false;
  settingBounds_ = true;
  widget_->setVisible(visible);
  settingBounds_ = false;
  if (visible) {
    ApplyWindowManagerHints();
    StackAboveOwner();
    system_.StackOwnedAbove(this);
    KeepCornerOnceFramed(100);
  }
}

void TQtWindowPeer::MapIfOnScreen() {
  if (!shownOffScreen_ || !OnSomeScreen(widget_->frameGeometry())) return;
  const bool focus = focusPending_;
  SetVisible(true);
  if (focus) SetFocus();
}

bool TQtWindowPeer::Visible() const { return widget_->isVisible() || shownOffScreen_; }
bool TQtWindowPeer::Minimized() const { return widget_->isMinimized(); }

void TQtWindowPeer::SetCursor(TCursor cursor) { widget_->setCursor(QCursor(CursorShapeFor(cursor))); }

void TQtWindowPeer::BringToFront() { system_.Protocol().RaiseWindow(*widget_); }

void TQtWindowPeer::SetOwner(IWindowPeer* owner) {
  owner_ = dynamic_cast<TQtWindowPeer*>(owner);
  StackAboveOwner();
}

void TQtWindowPeer::StackAboveOwner() {
  if (!owner_ || !widget_->isVisible() || !owner_->Visible()) return;
  system_.Protocol().SetTransientFor(*widget_, owner_->Widget());
}

void TQtWindowPeer::SetFocus() {
  if (shownOffScreen_) {
    focusPending_ = true;
    return;
  }
  system_.Protocol().RaiseWindow(*widget_);
  widget_->activateWindow();
  widget_->setFocus(Qt::ActiveWindowFocusReason);
}

void TQtWindowPeer::Invalidate(const TRect& clientRect) {
  if (clientRect.Width() <= 0 || clientRect.Height() <= 0) return;
  const QRect rect(clientRect.Left, clientRect.Top, clientRect.Width(), clientRect.Height());
  pending_ += rect;
  widget_->update(rect);
}

void TQtWindowPeer::Update() {
  if (pending_.isEmpty() || !widget_->isVisible()) return;
  const QRegion region = pending_;
  widget_->repaint(region);
}

void TQtWindowPeer::ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen,
                                  TPopupAlignment alignment, TPopupMenuCallbacks callbacks) {
  // The choice is reported after the menu has closed, and only while this
  // window still exists.
  auto onChoose = callbacks.OnChoose;
  const std::shared_ptr<bool> alive = alive_;
  TQtPopupMenu menu(system_.Protocol(), items, std::move(callbacks));
  int chosen = 0;
  const bool wasChosen = menu.Track(screen, alignment, chosen);
  if (!*alive) return;
  if (wasChosen && onChoose) onChoose(chosen);
}
