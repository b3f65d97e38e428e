#include "ui/Application.h"

#include <algorithm>

#include "gfx/Errors.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

bool Inside(const TRect& rect, TPoint point) {
  return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
}

TRect ScreenRectOf(const TControl& control) {
  const TPoint origin = control.ClientToScreen({0, 0});
  return Rect(origin.X, origin.Y, origin.X + control.ClientWidth(), origin.Y + control.ClientHeight());
}

// The control whose hint shows for `control`: itself or the nearest parent
// that shows hints.
TControl* HintControlOf(TControl* control) {
  while (control && !control->ShowHint()) control = control->Parent();
  return control;
}

}  // namespace

TApplication::TApplication(TPlatform& platform) : platform_(platform) {
  platform_.Windows.SetApplicationEvents(this);
}

TApplication::~TApplication() {
  CancelHint();
  DestroyForms();
  platform_.Windows.SetApplicationEvents(nullptr);
}

void TApplication::DestroyForms() {
  while (!ownedForms_.empty()) {
    std::unique_ptr<TForm> form = std::move(ownedForms_.back());
    ownedForms_.pop_back();
    form->DoDestroy();
    form.reset();
  }
}

void TApplication::FormCreated(TForm* form) {
  forms_.push_back(form);
  if (!mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
  std::erase(forms_, form);
  if (mainForm_ == form) mainForm_ = nullptr;
  if (lastMouseForm_ == form) lastMouseForm_ = nullptr;
  if (hintControl_ && hintControl_->ParentForm() == form) CancelHint();
}

void TApplication::Run() {
  if (mainForm_ && ShowMainForm && !mainForm_->Visible()) mainForm_->Show();
  platform_.Windows.Run();
}

void TApplication::ProcessMessages() { platform_.Windows.ProcessMessages(); }

void TApplication::ProcessMessagesFor(unsigned ms) { platform_.Windows.ProcessMessagesFor(ms); }

void TApplication::Terminate() { platform_.Windows.Terminate(); }

bool TApplication::Terminated() const { return platform_.Windows.Terminated(); }

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  platform_.Windows.SetApplicationTitle(title);
}

void TApplication::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  platform_.Windows.SetApplicationCursor(cursor);
}

void TApplication::ShowException(const std::exception& error) {
  std::string message = error.what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  platform_.MessageBox.Show(message, title_, MessageBoxFlags::Ok | MessageBoxFlags::IconError);
}

void TApplication::HandleException() {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception("Unknown error"));
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return platform_.MessageBox.Show(text, caption, flags);
}

void TApplication::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) OnHint(this);
}

void TApplication::PeerApplicationActivate() {
  active_ = true;
  try {
    if (OnActivate) OnActivate(this);
  } catch (...) {
    HandleException();
  }
}

void TApplication::PeerApplicationDeactivate() {
  active_ = false;
  CancelHint();
  try {
    if (OnDeactivate) OnDeactivate(this);
  } catch (...) {
    HandleException();
  }
}

// ---- Hints ----

TControl* TApplication::ControlAtScreen(TPoint screen) const {
  auto hit = [&](TForm* form) -> TControl* {
    if (!form || !form->Visible() || !Inside(form->BoundsRect(), screen)) return nullptr;
    return form->ControlAt(form->ScreenToClient(screen));
  };
  if (TControl* control = hit(lastMouseForm_)) return control;
  for (bool topmost : {true, false})
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
      if (((*it)->FormStyle() == TFormStyle::fsStayOnTop) == topmost)
        if (TControl* control = hit(*it)) return control;
  return nullptr;
}

void TApplication::ActivateHint(TPoint screen) {
  TControl* hintControl = HintControlOf(ControlAtScreen(screen));
  const std::string text = GetShortHint(HintOf(hintControl));
  if (!ShowHint || !hintControl || text.empty()) {
    CancelHint();
    return;
  }
  StopHintTimer();
  hintControl_ = hintControl;
  hintRect_ = ScreenRectOf(*hintControl);
  platform_.Windows.ShowHintWindow(text, {screen.X, screen.Y + HintOffsetY});
  hintShowing_ = true;
  if (HintHidePause > 0) StartHintTimer(HintHidePause, false);
}

void TApplication::MouseMovedOver(TControl* control, TPoint screen) {
  lastMouseForm_ = control ? control->ParentForm() : nullptr;
  SetHint(GetLongHint(HintOf(control)));
  TControl* hintControl = HintControlOf(control);
  if (!ShowHint || !hintControl || GetShortHint(HintOf(hintControl)).empty()) {
    CancelHint();
    return;
  }
  if (hintControl == hintControl_ && Inside(hintRect_, screen)) return;
  const bool wasShowing = hintShowing_;
  StopHintTimer();
  HideHintWindow();
  hintControl_ = hintControl;
  hintRect_ = ScreenRectOf(*hintControl);
  StartHintTimer(wasShowing ? HintShortPause : HintPause, true);
}

void TApplication::MouseLeftForm(TForm* form) {
  if (lastMouseForm_ == form) lastMouseForm_ = nullptr;
  CancelHint();
  SetHint("");
}

void TApplication::HintSwitchedOff(TControl* control) {
  for (TControl* shown = hintControl_; shown; shown = shown->Parent())
    if (shown == control) {
      CancelHint();
      return;
    }
}

void TApplication::ControlRemoved(TControl* control) {
  if (hintControl_ == control) CancelHint();
}

void TApplication::CancelHint() {
  StopHintTimer();
  HideHintWindow();
  hintControl_ = nullptr;
}

void TApplication::HideHintWindow() {
  if (!hintShowing_) return;
  hintShowing_ = false;
  platform_.Windows.HideHintWindow();
}

void TApplication::StartHintTimer(int ms, bool show) {
  StopHintTimer();
  hintTimer_ = platform_.Windows.SetTimer(unsigned(std::max(ms, 0)), [this, show] {
    StopHintTimer();
    try {
      if (show) {
        ActivateHint(platform_.Mouse.CursorPos());
      } else {
        HideHintWindow();
      }
    } catch (...) {
      HandleException();
    }
  });
}

void TApplication::StopHintTimer() {
  if (hintTimer_ == 0) return;
  platform_.Windows.KillTimer(hintTimer_);
  hintTimer_ = 0;
}
