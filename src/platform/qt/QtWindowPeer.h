#pragma once
// IWindowPeer on Qt: one top-level widget that reports its input to the form
// library and paints through it. Qt's backing store double-buffers it and
// sends the server only the rectangles that changed.
//
// Where the compositor alone places top-level windows (Wayland), a frameless
// window over the desktop is shown as one full-screen view per screen,
// together acting as the one window; a framed window with such an owner is
// shown as a child of the owner's view under it, in a frame of our own.

#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "platform/WindowSystem.h"

class TQtWindowSystem;
class TQtFormWidget;
class TQtChildFrame;

class TQtWindowPeer : public IWindowPeer {
 public:
  TQtWindowPeer(TQtWindowSystem& system, IWindowEvents& events);
  ~TQtWindowPeer() override;
  TQtWindowPeer(const TQtWindowPeer&) = delete;
  TQtWindowPeer& operator=(const TQtWindowPeer&) = delete;

  // The client area's rectangle on X11: the window manager's frame, whose
  // widths are known only after the first showing, is not counted, so a
  // window's saved place comes back exactly.
  void SetBounds(const TRect& bounds) override;
  TRect Bounds() const override;
  void SetClientSize(int width, int height) override;
  TSize ClientSize() const override;
  TPoint ClientOrigin() const override;
  void SetBorder(TFormBorderStyle style, const TBorderIcons& icons) override;
  void SetFormStyle(TFormStyle style) override;
  void SetCaption(const std::string& caption) override;
  void SetIconResource(const std::string& name) override;
  void SetVisible(bool visible) override;
  bool Visible() const override;
  bool Minimized() const override;
  void SetCursor(TCursor cursor) override;
  void BringToFront() override;
  // On X11 the owned window is the owner's transient: window managers keep
  // transients above their owners, also above a focused full-screen one,
  // which they put above every other window.
  void SetOwner(IWindowPeer* owner) override;
  void SetFocus() override;
  void Invalidate(const TRect& clientRect) override;
  void Update() override;
  void ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen, TPopupAlignment alignment,
                     TPopupMenuCallbacks callbacks) override;

  QWidget& Widget();
  TQtWindowSystem& System() { return system_; }
  bool Frameless() const { return border_ == TFormBorderStyle::bsNone; }
  TQtWindowPeer* Owner() const { return owner_; }
  // Marks the window as its owner's transient, when both are on the screen
  // (a child window: shown in its owner's view).
  void StackAboveOwner();

  // Whether the window is shown as full-screen views, or as a child of its
  // owner's view (see above).
  bool SpreadOverScreens() const;
  bool InChildFrame() const { return frame_ != nullptr; }
  // The pointer is over one of the views (it moved from one to another).
  bool PointerOverView() const;
  // The child window moved by its title bar to this desktop corner; it
  // stays in its view until the drag ends (a new parent would lose the
  // pointer the compositor keeps for the pressed surface), then goes to the
  // view under it.
  void MoveChildByUser(TPoint corner);
  void EndChildMove();
  void RequestClose();
  // Where the keys the views get go: to the child window given the focus
  // last (the compositor gives the keyboard to a view, not to a child),
  // else to this window. A press in a child takes the keys, one in a view
  // gives them back.
  TQtWindowPeer& KeyTarget();
  void TakeKeysFromViews();
  void GiveKeysToViews();

 private:
  friend class TQtFormWidget;
  // The views' screens and client areas follow the screens and the bounds.
  void LayOutViews();
  void ShowViews(bool visible);
  // The view whose client area holds (or is nearest) a client point.
  TQtFormWidget* ViewAt(QPoint client) const;
  bool ChildOfViews() const;
  // Puts the child frame into the owner's view under childCorner_, shown
  // when the window is visible and the owner's views are.
  void PlaceChildFrame(bool keepView = false);
  void ApplyFlags();
  bool FixedSize() const;
  // A fixed-size framed window whose only border icon is the close button.
  bool CloseButtonOnly() const;
  // The hints Qt's window flags cannot give; again after Qt rewrote them.
  void ApplyWindowManagerHints();
  bool OnSomeScreen(const QRect& frame) const;
  // Maps a window shown while off the screens once it is on one.
  void MapIfOnScreen();
  // Whether the window manager has framed the shown window (Qt knows where
  // its frame is).
  bool FrameKnown() const;
  // Moves the frame's corner to cornerToKeep_ once the frame is known,
  // looking again every 10 ms at most `triesLeft` times.
  void KeepCornerOnceFramed(int triesLeft);

  TQtWindowSystem& system_;
  IWindowEvents& events_;
  std::unique_ptr<TQtFormWidget> widget_;
  Qt::WindowFlags flags_;
  TFormBorderStyle border_ = TFormBorderStyle::bsNone;
  TQtWindowPeer* owner_ = nullptr;
  bool settingBounds_ = false;   // our own moves are not the user's
  bool shownOffScreen_ = false;  // shown while wholly off the screens: not mapped yet
  bool focusPending_ = false;    // the focus it was given meanwhile
  std::optional<QPoint> cornerToKeep_;  // the frame's place, asked for before it was known
  bool swallowChar_ = false;
  QRegion pending_;              // invalidated, not yet painted
  std::vector<std::unique_ptr<TQtFormWidget>> views_;  // one per screen, when spread
  bool viewsShown_ = false;
  std::unique_ptr<TQtChildFrame> frame_;  // when a child of the owner's view
  TPoint childCorner_;           // a child window's desktop corner
  bool childShown_ = false;
  TQtWindowPeer* focusedChild_ = nullptr;  // a spread window's child that has the keys
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
