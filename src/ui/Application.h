#pragma once
// TApplication: the program's application object. It owns the forms made
// with CreateForm (destroyed in reverse order of creation), runs the
// platform's event loop, shows the standard exception display, keeps the
// application-wide hint and cursor, and times the hint window.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "ui/Classes.h"

class TControl;
class TForm;

class TApplication : public TObject, private IApplicationEvents {
 public:
  explicit TApplication(TPlatform& platform);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  TPlatform& Platform() const { return platform_; }

  // Constructs a form, runs its OnCreate, and keeps it until
  // DestroyForms or the application's end. The first one is the main form.
  template <typename TFormClass, typename... TArgs>
  TFormClass& CreateForm(TArgs&&... args) {
    auto form = std::make_unique<TFormClass>(*this, std::forward<TArgs>(args)...);
    TFormClass& result = *form;
    ownedForms_.push_back(std::move(form));
    result.DoCreate();
    return result;
  }
  // Runs OnDestroy of each owned form and destroys it, the last made first.
  void DestroyForms();
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form (if ShowMainForm and it is hidden), then runs the
  // event loop until Terminate has been processed.
  void Run();
  void ProcessMessages();
  // ProcessMessages repeatedly, at least once, until `ms` have passed.
  void ProcessMessagesFor(unsigned ms);
  void Terminate();
  bool Terminated() const;
  bool ShowMainForm = true;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  // The application-wide cursor (Screen.Cursor); crDefault: each window's own.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  // The standard exception display: a message box with the exception's
  // message (a final period added unless it ends with one), the title as
  // caption, an error icon and an OK button.
  void ShowException(const std::exception& error);
  // Shows the exception being handled; call inside a catch block.
  void HandleException();
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // The current hint text: the long hint of the control under the mouse or
  // of the highlighted menu item. OnHint runs whenever it changes.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  TNotifyEvent OnHint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  bool Active() const { return active_; }

  // Hint timing in milliseconds: the wait before a hint shows, the shorter
  // wait when moving from one hint to the next, and how long a hint stays.
  int HintPause = 500;
  int HintShortPause = 50;
  int HintHidePause = 2500;
  bool ShowHint = true;
  // Shows at once the hint of the control at `screen`, if it shows hints
  // and has a hint text; it hides after HintHidePause.
  void ActivateHint(TPoint screen);
  void CancelHint();
  bool HintShowing() const { return hintShowing_; }
  // How far below the mouse a hint window stands.
  static constexpr int HintOffsetY = 20;

  // --- Used by the forms and controls ---
  void FormCreated(TForm* form);
  void FormDestroyed(TForm* form);
  void MouseMovedOver(TControl* control, TPoint screen);
  void MouseLeftForm(TForm* form);
  void HintSwitchedOff(TControl* control);
  void ControlRemoved(TControl* control);

 private:
  void PeerApplicationActivate() override;
  void PeerApplicationDeactivate() override;
  TControl* ControlAtScreen(TPoint screen) const;
  void StartHintTimer(int ms, bool show);
  void StopHintTimer();
  void HideHintWindow();

  TPlatform& platform_;
  std::vector<std::unique_ptr<TForm>> ownedForms_;
  std::vector<TForm*> forms_;
  TForm* mainForm_ = nullptr;
  std::string title_;
  TCursor cursor_ = TCursor::crDefault;
  std::string hint_;
  bool active_ = false;

  TControl* hintControl_ = nullptr;  // compared only; cleared when it goes away
  TRect hintRect_;                   // the hint control on the screen
  bool hintShowing_ = false;
  TTimerId hintTimer_ = 0;
  TForm* lastMouseForm_ = nullptr;
};
