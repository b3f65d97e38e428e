#include "platform/qt/QtWindowPeer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

#include "platform/qt/QtChildFrame.h"
#include "platform/qt/QtFormWidget.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/QtWindowSystem.h"

TQtWindowPeer::TQtWindowPeer(TQtWindowSystem& system, IWindowEvents& events)
    : system_(system), events_(events), widget_(std::make_unique<TQtFormWidget>(*this, nullptr)) {
  flags_ = Qt::Window | Qt::FramelessWindowHint;
  widget_->setWindowFlags(flags_);
  widget_->setWindowIcon(ProgramIcon("MAINICON"));
  widget_->setGeometry(0, 0, 0, 0);
  system_.PeerCreated(this);
}

TQtWindowPeer::~TQtWindowPeer() {
  *alive_ = false;
  system_.PeerDestroyed(this);
  // The widget before the frame that holds it.
  widget_.reset();
  frame_.reset();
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
  if (SpreadOverScreens() || ChildOfViews()) {
    // Kept on the hidden widget (views) or moved with the child's frame.
    settingBounds_ = true;
    const QSize client(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
    if (FixedSize()) widget_->setFixedSize(client);
    widget_->resize(client);
    if (!frame_) widget_->move(bounds.Left, bounds.Top);
    settingBounds_ = false;
    childCorner_ = TPoint{bounds.Left, bounds.Top};
    if (SpreadOverScreens()) LayOutViews();
    if (frame_) PlaceChildFrame();
    return;
  }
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
  // Where it goes should it become a child of its owner's view.
  childCorner_ = TPoint{bounds.Left, bounds.Top};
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
  if (frame_) {
    return TRect{childCorner_.X, childCorner_.Y, childCorner_.X + widget_->width(),
                 childCorner_.Y + widget_->height()};
  }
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
  if (frame_) PlaceChildFrame();
  if (SpreadOverScreens()) LayOutViews();
}

TSize TQtWindowPeer::ClientSize() const { return TSize{widget_->width(), widget_->height()}; }

TPoint TQtWindowPeer::ClientOrigin() const {
  if (SpreadOverScreens() || frame_) {
    const TRect bounds = Bounds();
    return TPoint{bounds.Left, bounds.Top};
  }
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
  // Full-screen views and children are above what they cover anyway.
  if (frame_ || SpreadOverScreens()) return;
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
  // A child keeps being a child; a spread window's widget is never shown.
  if (frame_ || SpreadOverScreens()) return;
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
  for (const auto& view : views_) view->setWindowTitle(QString::fromStdString(caption));
  if (frame_) frame_->SetCaption(QString::fromStdString(caption));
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
  if (SpreadOverScreens()) {
    ShowViews(visible);
    return;
  }
  if (ChildOfViews()) {
    childShown_ = visible;
    // A window shown takes the keys, as a window manager focuses a new one.
    if (visible) TakeKeysFromViews();
    PlaceChildFrame();
    return;
  }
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

bool TQtWindowPeer::Visible() const {
  if (SpreadOverScreens()) return viewsShown_;
  if (ChildOfViews()) return childShown_;
  return widget_->isVisible() || shownOffScreen_;
}
bool TQtWindowPeer::Minimized() const { return widget_->isMinimized(); }

void TQtWindowPeer::SetCursor(TCursor cursor) {
  const QCursor shape(CursorShapeFor(cursor));
  widget_->setCursor(shape);
  for (const auto& view : views_) view->setCursor(shape);
}

void TQtWindowPeer::BringToFront() {
  if (frame_) {
    frame_->raise();
    return;
  }
  if (SpreadOverScreens()) return;  // full-screen on every screen already
  system_.Protocol().RaiseWindow(*widget_);
}

void TQtWindowPeer::SetOwner(IWindowPeer* owner) {
  if (owner_ && owner_->focusedChild_ == this) owner_->focusedChild_ = nullptr;
  owner_ = dynamic_cast<TQtWindowPeer*>(owner);
  if (!owner_ && frame_) {
    // The owner goes, and its views with it: the child leaves them first.
    frame_->hide();
    frame_->setParent(nullptr);
  }
  StackAboveOwner();
}

void TQtWindowPeer::StackAboveOwner() {
  if (ChildOfViews()) {
    PlaceChildFrame();
    return;
  }
  if (!owner_ || !widget_->isVisible() || !owner_->Visible()) return;
  system_.Protocol().SetTransientFor(*widget_, owner_->Widget());
}

void TQtWindowPeer::SetFocus() {
  if (SpreadOverScreens()) {
    focusedChild_ = nullptr;
    // The view under the pointer, else the first: keys reach every view.
    QWidget* view = nullptr;
    for (const auto& candidate : views_) {
      if (!view || candidate->underMouse()) view = candidate.get();
    }
    if (view) {
      view->activateWindow();
      view->setFocus(Qt::ActiveWindowFocusReason);
    }
    return;
  }
  if (ChildOfViews()) {
    // The keys reach whichever view the compositor gives the keyboard.
    owner_->focusedChild_ = this;
    if (frame_) widget_->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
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
  if (!views_.empty()) {
    for (const auto& view : views_) {
      const QRect local = view->LocalOf(rect);
      if (!local.isEmpty()) view->update(local);
    }
    return;
  }
  widget_->update(rect);
}

void TQtWindowPeer::Update() {
  if (pending_.isEmpty()) return;
  if (!views_.empty()) {
    if (!viewsShown_) return;
    const QRegion region = pending_;
    for (const auto& view : views_) {
      QRegion local;
      for (const QRect& rect : region) local += view->LocalOf(rect);
      if (!local.isEmpty()) view->repaint(local);
    }
    return;
  }
  if (!widget_->isVisible()) return;
  const QRegion region = pending_;
  widget_->repaint(region);
}

bool TQtWindowPeer::SpreadOverScreens() const {
  return !system_.Protocol().PlacesTopLevels() && Frameless() && !owner_;
}

bool TQtWindowPeer::ChildOfViews() const {
  return !system_.Protocol().PlacesTopLevels() && !Frameless() && owner_ &&
         owner_->SpreadOverScreens();
}

bool TQtWindowPeer::PointerOverView() const {
  for (const auto& view : views_) {
    if (view->isVisible() && view->geometry().contains(QCursor::pos(view->screen()))) return true;
  }
  return false;
}

void TQtWindowPeer::LayOutViews() {
  const TQtDesktopMap& map = system_.DesktopMap();
  const QList<QScreen*> screens = QGuiApplication::screens();
  // A view per screen, the screens as they are now.
  std::erase_if(views_, [&](const std::unique_ptr<TQtFormWidget>& view) {
    return !screens.contains(view->ViewScreen());
  });
  for (QScreen* screen : screens) {
    const bool known = std::any_of(views_.begin(), views_.end(),
                                   [&](const auto& view) { return view->ViewScreen() == screen; });
    if (known) continue;
    auto view = std::make_unique<TQtFormWidget>(*this, screen);
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    view->setWindowTitle(widget_->windowTitle());
    view->setWindowIcon(widget_->windowIcon());
    view->setCursor(widget_->cursor());
    view->setScreen(screen);
    view->WatchExactPointer();
    views_.push_back(std::move(view));
  }
  const TRect bounds = Bounds();
  for (const auto& view : views_) {
    const TRect desktop = map.DesktopRectOf(*view->ViewScreen());
    view->SetClientArea(QRect(desktop.Left - bounds.Left, desktop.Top - bounds.Top,
                              desktop.Width(), desktop.Height()));
  }
}

void TQtWindowPeer::ShowViews(bool visible) {
  viewsShown_ = visible;
  if (!visible) {
    for (const auto& view : views_) view->hide();
    return;
  }
  LayOutViews();
  for (const auto& view : views_) {
    view->setGeometry(view->ViewScreen()->geometry());
    view->showFullScreen();
  }
  // Windows it owns are shown in the views now there.
  system_.StackOwnedAbove(this);
}

TQtFormWidget* TQtWindowPeer::ViewAt(QPoint client) const {
  TQtFormWidget* nearest = nullptr;
  long long best = std::numeric_limits<long long>::max();
  for (const auto& view : views_) {
    const QRect area = view->ClientArea();
    const long long dx = client.x() < area.left() ? area.left() - client.x()
                         : client.x() > area.right() ? client.x() - area.right() : 0;
    const long long dy = client.y() < area.top() ? area.top() - client.y()
                         : client.y() > area.bottom() ? client.y() - area.bottom() : 0;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = view.get();
    }
  }
  return nearest;
}

void TQtWindowPeer::PlaceChildFrame(bool keepView) {
  if (!ChildOfViews()) return;
  const bool showIt = childShown_ && owner_->viewsShown_;
  if (!frame_) {
    if (!showIt) return;
    frame_ = std::make_unique<TQtChildFrame>(*this);
    frame_->SetCaption(widget_->windowTitle());
    widget_->setParent(frame_.get(), Qt::Widget);
  }
  const TRect ownerBounds = owner_->Bounds();
  const QPoint inOwner(childCorner_.X - ownerBounds.Left, childCorner_.Y - ownerBounds.Top);
  // The view under the frame's middle, as a window belongs to the monitor
  // that holds most of it.
  TQtFormWidget* view =
      owner_->ViewAt(inOwner + QPoint(widget_->width() / 2, widget_->height() / 2));
  if (keepView) {
    for (const auto& candidate : owner_->views_) {
      if (candidate.get() == frame_->parentWidget()) view = candidate.get();
    }
  }
  if (!view) return;
  if (frame_->parentWidget() != view) {
    frame_->hide();
    frame_->setParent(view);
  }
  const QRect area = view->ClientArea();
  const double scale = view->ViewScreen()->geometry().width() > 0
                           ? double(area.width()) / view->ViewScreen()->geometry().width()
                           : 1.0;
  widget_->move(frame_->ClientOffset());
  frame_->resize(frame_->SizeAround(widget_->size()));
  // The frame's corner where the form asked for the window's corner, as on
  // Windows: a window placed at the top of a screen keeps its title bar on it.
  frame_->move(int((inOwner.x() - area.left()) / scale), int((inOwner.y() - area.top()) / scale));
  if (showIt) {
    widget_->show();
    frame_->show();
    frame_->raise();
  } else {
    frame_->hide();
  }
}

void TQtWindowPeer::MoveChildByUser(TPoint corner) {
  if (corner.X == childCorner_.X && corner.Y == childCorner_.Y) return;
  childCorner_ = corner;
  PlaceChildFrame(true);
  events_.PeerMoved(Bounds());
}

void TQtWindowPeer::EndChildMove() { PlaceChildFrame(); }

void TQtWindowPeer::RequestClose() { events_.PeerCloseRequest(); }

TQtWindowPeer& TQtWindowPeer::KeyTarget() {
  if (focusedChild_ && focusedChild_->Visible()) return *focusedChild_;
  return *this;
}

void TQtWindowPeer::TakeKeysFromViews() {
  if (ChildOfViews()) owner_->focusedChild_ = this;
}

void TQtWindowPeer::GiveKeysToViews() { focusedChild_ = nullptr; }

void TQtWindowPeer::ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen,
                                  TPopupAlignment alignment, TPopupMenuCallbacks callbacks) {
  // The choice is reported after the menu has closed, and only while this
  // window still exists.
  auto onChoose = callbacks.OnChoose;
  const std::shared_ptr<bool> alive = alive_;
  TQtPopupMenu menu(system_.Protocol(), system_.DesktopMap(), items, std::move(callbacks));
  int chosen = 0;
  const bool wasChosen = menu.Track(screen, alignment, chosen);
  if (!*alive) return;
  if (wasChosen && onChoose) onChoose(chosen);
}
