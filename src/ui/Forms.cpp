#include "ui/Forms.h"

#include "platform/Platform.h"
#include "ui/Application.h"
#include "ui/Menus.h"

int TFormCanvas::TextWidth(const std::string& text) const {
  return form_.Application().Platform().Windows.TextExtent(Font.Desc(), text).cx;
}

int TFormCanvas::TextHeight(const std::string& text) const {
  return form_.Application().Platform().Windows.TextExtent(Font.Desc(), text).cy;
}

TForm::TForm(TApplication& application)
    : TControl(nullptr),
      application_(application),
      peer_(application.Platform().Windows.CreateWindowPeer(*this)),
      canvas_(*this) {
  TControl::SetVisible(false);
  peer_->SetBorder(borderStyle_, borderIcons_);
  peer_->SetBounds(Rect(0, 0, 160, 120));
  application_.FormCreated(this);
}

TForm::~TForm() {
  application_.FormDestroyed(this);
  DestroyComponents();
}

// The life-cycle handlers report their errors through the standard
// exception display and do not stop the caller (the form is made, shown,
// hidden or destroyed all the same).
void TForm::RunHandler(const TNotifyEvent& handler) {
  if (!handler) return;
  try {
    handler(this);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::DoCreate() { RunHandler(OnCreate); }

void TForm::DoDestroy() { RunHandler(OnDestroy); }

void TForm::ApplyClientChange(int oldWidth, int oldHeight) {
  if (ClientWidth() != oldWidth || ClientHeight() != oldHeight) {
    ClientResized(oldWidth, oldHeight);
    Invalidate();
  }
}

void TForm::SetBounds(int left, int top, int width, int height) {
  const int oldWidth = ClientWidth(), oldHeight = ClientHeight();
  peer_->SetBounds(Rect(left, top, left + std::max(0, width), top + std::max(0, height)));
  ApplyClientChange(oldWidth, oldHeight);
}

void TForm::SetClientSize(int width, int height) {
  const int oldWidth = ClientWidth(), oldHeight = ClientHeight();
  peer_->SetClientSize(width, height);
  ApplyClientChange(oldWidth, oldHeight);
}

void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
  peer_->SetFormStyle(style);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  const int oldWidth = ClientWidth(), oldHeight = ClientHeight();
  borderStyle_ = style;
  peer_->SetBorder(borderStyle_, borderIcons_);
  ApplyClientChange(oldWidth, oldHeight);
}

void TForm::SetBorderIcons(const TBorderIcons& icons) {
  borderIcons_ = icons;
  peer_->SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetCaption(caption);
}

void TForm::SetCursor(TCursor cursor) {
  TControl::SetCursor(cursor);
  UpdateCursor();
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  if (visible) {
    RunHandler(OnShow);
    if (!Visible()) return;  // OnShow hid it again
    HoverAtPointer();
    peer_->SetVisible(true);
    peer_->BringToFront();
    if (focusWhenShown_) {
      focusWhenShown_ = false;
      peer_->SetFocus();
    }
  } else {
    peer_->SetVisible(false);
    captureControl_ = nullptr;
    RunHandler(OnHide);
  }
}

void TForm::SetFocus() {
  if (peer_->Visible()) {
    peer_->SetFocus();
  } else {
    focusWhenShown_ = true;
  }
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else {
    // caFree and caMinimize hide the form too: forms live until the
    // application destroys them, and the program minimises nothing.
    Hide();
  }
}

void TForm::Invalidate() { peer_->Invalidate(Rect(0, 0, ClientWidth(), ClientHeight())); }

void TForm::InvalidateClientRect(const TRect& rect) {
  if (rect.Right > rect.Left && rect.Bottom > rect.Top) peer_->Invalidate(rect);
}

void TForm::HoverAtPointer() {
  const TPoint client = ScreenToClient(application_.Platform().Mouse.CursorPos());
  if (!captureControl_) hoverControl_ = ControlAt(client);
  UpdateCursor();
}

void TForm::UpdateCursor() {
  TCursor cursor = TCursor::crDefault;
  for (const TControl* control = hoverControl_ ? hoverControl_ : this; control; control = control->Parent())
    if (control->Cursor() != TCursor::crDefault) {
      cursor = control->Cursor();
      break;
    }
  peer_->SetCursor(cursor);
}

void TForm::ControlRemoved(TControl* control) {
  if (captureControl_ == control) captureControl_ = nullptr;
  if (hoverControl_ == control) hoverControl_ = nullptr;
  application_.ControlRemoved(control);
}

bool TForm::HandleShortCut(TKey key, TShiftState shift) {
  TMenuItem* item = PopupMenu() ? PopupMenu()->FindShortCut(key, shift) : nullptr;
  if (!item) return false;
  try {
    item->Click();
  } catch (...) {
    application_.HandleException();
  }
  return true;
}

void TForm::Paint(TPaintContext& context) { context.FillRect(Rect(0, 0, ClientWidth(), ClientHeight()), Color()); }

TPoint TForm::LocalPoint(const TControl* control, int x, int y) const {
  const TRect inForm = control->RectInForm();
  return {x - inForm.Left, y - inForm.Top};
}

// ---- Events from the window ----

void TForm::PeerPaint(IWindowCanvas& canvas, const TRect& dirty) {
  try {
    TPaintContext context(canvas, {0, 0}, dirty);
    PaintTree(context);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  try {
    application_.CancelHint();
    TControl* target = captureControl_ ? captureControl_ : ControlAt({x, y});
    if (!target) target = this;
    captureControl_ = target;
    const TPoint local = LocalPoint(target, x, y);
    target->MouseDown(button, shift, local.X, local.Y);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMouseMove(TShiftState shift, int x, int y) {
  try {
    TControl* under = ControlAt({x, y});
    hoverControl_ = captureControl_ ? captureControl_ : under;
    UpdateCursor();
    application_.MouseMovedOver(under, ClientToScreen({x, y}));
    TControl* target = hoverControl_ ? hoverControl_ : this;
    const TPoint local = LocalPoint(target, x, y);
    target->MouseMove(shift, local.X, local.Y);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  try {
    TControl* target = captureControl_ ? captureControl_ : ControlAt({x, y});
    if (!target) target = this;
    const bool buttonsHeld = shift.Contains(TShiftStateFlag::ssLeft) || shift.Contains(TShiftStateFlag::ssRight) ||
                             shift.Contains(TShiftStateFlag::ssMiddle);
    if (!buttonsHeld) captureControl_ = nullptr;
    const TPoint local = LocalPoint(target, x, y);
    target->MouseUp(button, shift, local.X, local.Y);
    if (button != TMouseButton::mbRight) return;
    // The context menu: the nearest popup menu from the control up.
    for (TControl* control = target; control; control = control->Parent())
      if (TPopupMenu* menu = control->PopupMenu()) {
        if (menu->AutoPopup()) {
          menu->SetPopupComponent(target);
          const TPoint screen = ClientToScreen({x, y});
          menu->Popup(screen.X, screen.Y);
        }
        break;
      }
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMouseWheel(TShiftState shift, int wheelDelta, TPoint screen) {
  try {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, screen, handled);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMouseLeave() {
  try {
    hoverControl_ = nullptr;
    application_.MouseLeftForm(this);
  } catch (...) {
    application_.HandleException();
  }
}

bool TForm::PeerKeyDown(TKey key, TShiftState shift) {
  try {
    application_.CancelHint();
    if (HandleShortCut(key, shift)) return true;
    TKey pressed = key;
    if (OnKeyDown) OnKeyDown(this, pressed, shift);
  } catch (...) {
    application_.HandleException();
  }
  return false;
}

void TForm::PeerKeyUp(TKey key, TShiftState shift) {
  try {
    TKey released = key;
    if (OnKeyUp) OnKeyUp(this, released, shift);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerKeyPress(char16_t character) {
  try {
    char16_t key = character;
    if (OnKeyPress) OnKeyPress(this, key);
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerCloseRequest() {
  try {
    Close();
  } catch (...) {
    application_.HandleException();
  }
}

void TForm::PeerMoved(const TRect&) {}
