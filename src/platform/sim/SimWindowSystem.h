#pragma once
// The simulated desktop's window manager and event loop. Tests drive it in
// two ways: at once (MouseDown, KeyDown... deliver to the window under the
// mouse or the focused window right away), or as a script (Queue..., then
// Run or RunFor deliver the steps in order on the virtual clock). Timers run
// on the virtual clock, so no test ever waits in real time or hangs:
// Run returns when the program terminates or the script is exhausted (after
// IdleHorizonMs more of idle timer time).

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/sim/SimWindow.h"

class TSimClock;
class TSimMouse;

struct TSimMenu {
  TSimWindow* Owner = nullptr;
  std::vector<TMenuEntry> Items;
  TPoint At;
  TPopupAlignment Alignment = TPopupAlignment::paLeft;
  double AtMs = 0;
};

struct TSimHintEvent {
  bool Shown = false;  // false: hidden
  std::string Text;
  TPoint At;
  double AtMs = 0;
};

// The desktop must outlive every window and the application using it.
class TSimWindowSystem : public IWindowSystem {
 public:
  TSimWindowSystem(TSimClock& clock, TSimMouse& mouse);
  ~TSimWindowSystem() override;
  TSimWindowSystem(const TSimWindowSystem&) = delete;
  TSimWindowSystem& operator=(const TSimWindowSystem&) = delete;

  std::unique_ptr<IWindowPeer> CreateWindowPeer(IWindowEvents& events) override;
  void SetApplicationEvents(IApplicationEvents* events) override { appEvents_ = events; }
  void SetApplicationTitle(const std::string& title) override { title_ = title; }
  void SetApplicationCursor(TCursor cursor) override { appCursor_ = cursor; }
  TSize TextExtent(const TFontDesc& font, const std::string& text) override;
  int PixelsPerInch() const override { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  void ShowHintWindow(const std::string& text, TPoint screen) override;
  void HideHintWindow() override;
  TTimerId SetTimer(unsigned intervalMs, std::function<void()> onTimer) override;
  void KillTimer(TTimerId id) override;
  void Run() override;
  // Fires the due timers and registers a termination; the script is not
  // pending input, so it stays for Run and RunFor.
  void ProcessMessages() override;
  // Runs the timers due in the next `ms`.
  void ProcessMessagesFor(unsigned ms) override;
  // Fires no timer and takes no input while the jobs run; how the jobs run
  // is JobOrder's.
  void RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                     const std::function<void()>& meanwhile) override;
  void Terminate() override { quitPending_ = true; }
  bool Terminated() const override { return terminated_; }

  // --- Jobs beside the loop ---
  // Threads: on worker threads, as a real backend runs them. The others run
  // them one after another on the loop's thread, before or after
  // `meanwhile`, so a test can show that the outcome does not depend on it.
  enum class TJobOrder { Threads, BeforeMeanwhile, AfterMeanwhile };
  TJobOrder JobOrder = TJobOrder::Threads;
  // The number of jobs of every RunBesideLoop so far.
  const std::vector<std::size_t>& BesideLoopRuns() const { return besideLoopRuns_; }

  // --- Windows ---
  // Every live window in creation order.
  const std::vector<TSimWindow*>& Windows() const { return windows_; }
  TSimWindow* WindowByCaption(const std::string& caption) const;
  // The topmost visible window whose outer rectangle holds the point.
  TSimWindow* WindowAt(TPoint screen) const;
  TSimWindow* FocusedWindow() const { return focus_; }
  // The visible windows, front first (stay-on-top ones before the others).
  std::vector<TSimWindow*> ZOrder() const;
  bool ApplicationActive() const { return appActive_; }
  const std::string& ApplicationTitle() const { return title_; }
  TCursor ApplicationCursor() const { return appCursor_; }
  // The cursor the user sees at a point: the application-wide one, else the
  // window's own there.
  TCursor CursorAt(TPoint screen) const;

  // --- Input, delivered at once. Held buttons are added to `modifiers`. ---
  void MouseDown(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  void MouseMove(TPoint screen, TShiftState modifiers = {});
  void MouseUp(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  // Down and up at one point.
  void Click(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  // Two clicks; the second press carries ssDouble.
  void DoubleClick(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  // The wheel, turned at the mouse position; 120 per notch, positive away from the user.
  void MouseWheel(int delta, TShiftState modifiers = {});
  // A key press for the focused window: down, its character unless a
  // shortcut took the key, up. `character` 0: a key without character.
  void Key(TKey key, TShiftState modifiers = {}, char16_t character = 0);
  // A typed character with the key that makes it on a US keyboard ('x',
  // 'X' with Shift, '+' with Shift on the = key, 27 for Esc...); other
  // characters arrive without a key.
  void Type(char16_t character);
  void MoveWindowByUser(TSimWindow& window, TPoint topLeft);
  void CloseByUser(TSimWindow& window);
  void ActivateApplication();
  void DeactivateApplication();
  void FocusWindow(TSimWindow& window);

  // --- The popup menu on screen ---
  // The width and height a popup menu takes on the screen, reported to its
  // owner as it opens; 0 x 0 (the default) reports nothing, as a platform
  // that cannot tell.
  TPoint MenuSize;
  // With MenuSize: the height of each entry of the menu itself, separators
  // too, reported with the menu's bounds; 0 (the default) reports none.
  int MenuItemHeight = 0;
  bool MenuOpen() const { return menuOpen_; }
  const TSimMenu& OpenMenu() const { return menu_; }
  // Every menu shown, as it was when it opened.
  const std::vector<TSimMenu>& MenusShown() const { return menusShown_; }
  // Items are named by their captions without "&"; a path opens submenus on
  // the way. False when the menu is closed or the item is missing, disabled
  // or a separator.
  bool HighlightMenuItem(const std::vector<std::string>& path);
  bool ChooseMenuItem(const std::vector<std::string>& path);
  void CancelMenu();
  // The entry of the open menu at `path`, or null.
  const TMenuEntry* FindMenuEntry(const std::vector<std::string>& path) const;

  // --- The hint window ---
  bool HintVisible() const { return hintVisible_; }
  const std::string& HintText() const { return hintText_; }
  TPoint HintPosition() const { return hintAt_; }
  const std::vector<TSimHintEvent>& HintHistory() const { return hintHistory_; }

  // --- Timers ---
  int TimerCount() const { return int(timers_.size()); }
  // Smallest interval a timer gets (USER_TIMER_MINIMUM).
  static constexpr unsigned MinimumTimerInterval = 10;

  // --- The script and the clock ---
  void Queue(std::function<void()> step) { script_.push_back(std::move(step)); }
  void QueueDelay(unsigned ms);
  void QueueMouseDown(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  void QueueMouseMove(TPoint screen, TShiftState modifiers = {});
  void QueueMouseUp(TMouseButton button, TPoint screen, TShiftState modifiers = {});
  void QueueKey(TKey key, TShiftState modifiers = {}, char16_t character = 0);
  void QueueType(char16_t character);
  void QueueChooseMenuItem(std::vector<std::string> path);
  std::size_t ScriptSteps() const { return script_.size(); }
  // Delivers the script and runs timers until `ms` have passed on the
  // virtual clock or the program terminates.
  void RunFor(unsigned ms);
  // Runs the timers due in the next `ms`, delivering nothing of the script.
  void AdvanceTime(unsigned ms);
  // Idle time Run still runs timers for once the script is exhausted.
  unsigned IdleHorizonMs = 0;

 private:
  friend class TSimWindow;
  struct TTimer {
    unsigned Interval = 0;
    std::int64_t Due = 0;
    std::function<void()> Callback;
  };

  void WindowDestroyed(TSimWindow& window);
  void WindowShown(TSimWindow& window);
  void WindowHidden(TSimWindow& window);
  void Raise(TSimWindow& window);
  void PopupMenuShown(TSimWindow& owner, const std::vector<TMenuEntry>& items, TPoint screen,
                      TPopupAlignment alignment, TPopupMenuCallbacks callbacks);
  void ProcessQuit();
  void FireDueTimers();
  // Runs timers in due order up to `targetMicros`; stops early when the
  // program terminates and `stopOnQuit` is set.
  void RunTimersUntil(std::int64_t targetMicros, bool stopOnQuit);
  TShiftState WithButtons(TShiftState modifiers) const;
  TSimWindow* KeyTarget() const;
  TMenuEntry* WalkMenu(const std::vector<std::string>& path, bool openSubmenus);
  void CloseMenu();

  TSimClock& clock_;
  TSimMouse& mouse_;
  std::vector<TSimWindow*> windows_;
  std::vector<TSimWindow*> zOrder_;  // back to front, all windows
  TSimWindow* focus_ = nullptr;
  TSimWindow* capture_ = nullptr;
  TSimWindow* hover_ = nullptr;
  bool appActive_ = false;
  IApplicationEvents* appEvents_ = nullptr;
  std::string title_;
  TCursor appCursor_ = TCursor::crDefault;
  int pixelsPerInch_ = 96;
  bool leftDown_ = false, rightDown_ = false, middleDown_ = false;

  bool menuOpen_ = false;
  TSimMenu menu_;
  TPopupMenuCallbacks menuCallbacks_;
  std::vector<TSimMenu> menusShown_;

  bool hintVisible_ = false;
  std::string hintText_;
  TPoint hintAt_;
  std::vector<TSimHintEvent> hintHistory_;

  std::map<TTimerId, TTimer> timers_;
  TTimerId nextTimerId_ = 1;
  std::deque<std::function<void()>> script_;
  bool quitPending_ = false;
  bool terminated_ = false;
  std::vector<std::size_t> besideLoopRuns_;
};
