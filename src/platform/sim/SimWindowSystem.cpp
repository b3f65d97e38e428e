#include "platform/sim/SimWindowSystem.h"

#include <algorithm>
#include <exception>

#include "platform/JobThreads.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMouse.h"
#include "platform/sim/SimText.h"

namespace {

bool Contains(const TRect& rect, TPoint point) {
  return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
}

bool StaysOnTop(const TSimWindow* window) { return window->FormStyle() == TFormStyle::fsStayOnTop; }

bool InClientArea(const TSimWindow& window, TPoint screen) {
  const TPoint origin = window.ClientOrigin();
  const TSize size = window.ClientSize();
  return Contains(Rect(origin.X, origin.Y, origin.X + size.cx, origin.Y + size.cy), screen);
}

}  // namespace

TSimWindowSystem::TSimWindowSystem(TSimClock& clock, TSimMouse& mouse) : clock_(clock), mouse_(mouse) {}

TSimWindowSystem::~TSimWindowSystem() = default;

std::unique_ptr<IWindowPeer> TSimWindowSystem::CreateWindowPeer(IWindowEvents& events) {
  auto window = std::make_unique<TSimWindow>(*this, events);
  windows_.push_back(window.get());
  zOrder_.push_back(window.get());
  return window;
}

void TSimWindowSystem::WindowDestroyed(TSimWindow& window) {
  if (menuOpen_ && menu_.Owner == &window) {
    menuOpen_ = false;
    menuCallbacks_ = {};
    menu_ = {};
  }
  for (TSimMenu& shown : menusShown_)
    if (shown.Owner == &window) shown.Owner = nullptr;
  std::erase(windows_, &window);
  std::erase(zOrder_, &window);
  for (TSimWindow* owned : windows_)
    if (owned->Owner() == &window) owned->SetOwner(nullptr);
  if (capture_ == &window) capture_ = nullptr;
  if (hover_ == &window) hover_ = nullptr;
  if (focus_ == &window) focus_ = nullptr;
}

void TSimWindowSystem::Raise(TSimWindow& window) {
  std::erase(zOrder_, &window);
  zOrder_.push_back(&window);
  // Owned windows stay above their owner.
  for (TSimWindow* owned : windows_)
    if (owned->Owner() == &window) Raise(*owned);
}

void TSimWindowSystem::WindowShown(TSimWindow& window) {
  // Showing a window activates it, as ShowWindow(SW_SHOWNORMAL) does.
  Raise(window);
  FocusWindow(window);
}

void TSimWindowSystem::WindowHidden(TSimWindow& window) {
  if (capture_ == &window) capture_ = nullptr;
  if (hover_ == &window) hover_ = nullptr;
  if (focus_ != &window) return;
  focus_ = nullptr;
  const std::vector<TSimWindow*> visible = ZOrder();
  if (!visible.empty()) {
    focus_ = visible.front();
  } else {
    DeactivateApplication();
  }
}

void TSimWindowSystem::FocusWindow(TSimWindow& window) {
  if (!window.Visible()) return;
  focus_ = &window;
  ActivateApplication();
}

void TSimWindowSystem::ActivateApplication() {
  if (appActive_) return;
  appActive_ = true;
  if (appEvents_) appEvents_->PeerApplicationActivate();
}

void TSimWindowSystem::DeactivateApplication() {
  if (!appActive_) return;
  appActive_ = false;
  if (appEvents_) appEvents_->PeerApplicationDeactivate();
}

std::vector<TSimWindow*> TSimWindowSystem::ZOrder() const {
  std::vector<TSimWindow*> order;
  for (bool topmost : {true, false})
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
      if ((*it)->Visible() && StaysOnTop(*it) == topmost) order.push_back(*it);
  return order;
}

TSimWindow* TSimWindowSystem::WindowAt(TPoint screen) const {
  for (TSimWindow* window : ZOrder())
    if (Contains(window->Bounds(), screen)) return window;
  return nullptr;
}

TSimWindow* TSimWindowSystem::WindowByCaption(const std::string& caption) const {
  for (TSimWindow* window : windows_)
    if (window->Caption() == caption) return window;
  return nullptr;
}

TCursor TSimWindowSystem::CursorAt(TPoint screen) const {
  if (appCursor_ != TCursor::crDefault) return appCursor_;
  const TSimWindow* window = WindowAt(screen);
  return window ? window->Cursor() : TCursor::crDefault;
}

TSize TSimWindowSystem::TextExtent(const TFontDesc& font, const std::string& text) {
  int characters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++characters;  // one per UTF-8 sequence
  const int characterWidth = std::max(1, (font.Height * 6 + 6) / 13);
  return {characters * characterWidth, font.Height + 3};
}

void TSimWindowSystem::ShowHintWindow(const std::string& text, TPoint screen) {
  hintVisible_ = true;
  hintText_ = text;
  hintAt_ = screen;
  hintHistory_.push_back({true, text, screen, clock_.NowMs()});
}

void TSimWindowSystem::HideHintWindow() {
  if (!hintVisible_) return;
  hintVisible_ = false;
  hintHistory_.push_back({false, hintText_, hintAt_, clock_.NowMs()});
}

// ---- Timers and the loop ----

TTimerId TSimWindowSystem::SetTimer(unsigned intervalMs, std::function<void()> onTimer) {
  const unsigned interval = std::max(intervalMs, MinimumTimerInterval);
  const TTimerId id = nextTimerId_++;
  timers_[id] = {interval, clock_.NowMicros() + std::int64_t(interval) * 1000, std::move(onTimer)};
  return id;
}

void TSimWindowSystem::KillTimer(TTimerId id) { timers_.erase(id); }

void TSimWindowSystem::ProcessQuit() {
  if (!quitPending_) return;
  quitPending_ = false;
  terminated_ = true;
}

void TSimWindowSystem::FireDueTimers() {
  // Each due timer fires once (WM_TIMER is not queued twice), in due order.
  std::vector<std::pair<std::int64_t, TTimerId>> due;
  for (const auto& [id, timer] : timers_)
    if (timer.Due <= clock_.NowMicros()) due.push_back({timer.Due, id});
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const auto timer = timers_.find(entry.second);
    if (timer == timers_.end() || timer->second.Due > clock_.NowMicros()) continue;
    timer->second.Due = clock_.NowMicros() + std::int64_t(timer->second.Interval) * 1000;
    const std::function<void()> callback = timer->second.Callback;  // may kill its own timer
    if (callback) callback();
  }
}

void TSimWindowSystem::RunTimersUntil(std::int64_t targetMicros, bool stopOnQuit) {
  while (!(stopOnQuit && (quitPending_ || terminated_))) {
    std::int64_t next = targetMicros + 1;
    for (const auto& entry : timers_) next = std::min(next, entry.second.Due);
    if (next > targetMicros) break;
    clock_.SetNowMicros(next);
    FireDueTimers();
    if (stopOnQuit) ProcessQuit();
  }
  clock_.SetNowMicros(targetMicros);
}

void TSimWindowSystem::ProcessMessages() {
  ProcessQuit();
  FireDueTimers();
}

void TSimWindowSystem::ProcessMessagesFor(unsigned ms) {
  const std::int64_t target = clock_.NowMicros() + std::int64_t(ms) * 1000;
  ProcessMessages();
  RunTimersUntil(target, false);
  ProcessMessages();
}

void TSimWindowSystem::RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                                     const std::function<void()>& meanwhile) {
  besideLoopRuns_.push_back(jobs.size());
  const auto runAll = [&] {
    for (const std::function<void()>& job : jobs) job();
  };
  switch (JobOrder) {
    case TJobOrder::Threads: {
      TJobThreads threads(jobs);
      std::exception_ptr failure;
      try {
        meanwhile();
      } catch (...) {
        failure = std::current_exception();
      }
      threads.Join();
      if (failure) std::rethrow_exception(failure);
      return;
    }
    case TJobOrder::BeforeMeanwhile:
      runAll();
      meanwhile();
      return;
    case TJobOrder::AfterMeanwhile: {
      std::exception_ptr failure;
      try {
        meanwhile();
      } catch (...) {
        failure = std::current_exception();
      }
      runAll();
      if (failure) std::rethrow_exception(failure);
      return;
    }
  }
}

void TSimWindowSystem::Run() {
  ProcessQuit();
  while (!terminated_ && !script_.empty()) {
    const std::function<void()> step = std::move(script_.front());
    script_.pop_front();
    step();
    ProcessMessages();
  }
  if (!terminated_ && IdleHorizonMs > 0) {
    RunTimersUntil(clock_.NowMicros() + std::int64_t(IdleHorizonMs) * 1000, true);
  }
  ProcessQuit();
}

void TSimWindowSystem::RunFor(unsigned ms) {
  const std::int64_t target = clock_.NowMicros() + std::int64_t(ms) * 1000;
  ProcessQuit();
  while (!terminated_ && !script_.empty() && clock_.NowMicros() <= target) {
    const std::function<void()> step = std::move(script_.front());
    script_.pop_front();
    step();
    ProcessMessages();
  }
  if (!terminated_ && clock_.NowMicros() < target) RunTimersUntil(target, true);
  ProcessQuit();
}

void TSimWindowSystem::AdvanceTime(unsigned ms) {
  RunTimersUntil(clock_.NowMicros() + std::int64_t(ms) * 1000, false);
}

void TSimWindowSystem::QueueDelay(unsigned ms) {
  Queue([this, ms] { RunTimersUntil(clock_.NowMicros() + std::int64_t(ms) * 1000, true); });
}

void TSimWindowSystem::QueueMouseDown(TMouseButton button, TPoint screen, TShiftState modifiers) {
  Queue([=, this] { MouseDown(button, screen, modifiers); });
}

void TSimWindowSystem::QueueMouseMove(TPoint screen, TShiftState modifiers) {
  Queue([=, this] { MouseMove(screen, modifiers); });
}

void TSimWindowSystem::QueueMouseUp(TMouseButton button, TPoint screen, TShiftState modifiers) {
  Queue([=, this] { MouseUp(button, screen, modifiers); });
}

void TSimWindowSystem::QueueKey(TKey key, TShiftState modifiers, char16_t character) {
  Queue([=, this] { Key(key, modifiers, character); });
}

void TSimWindowSystem::QueueType(char16_t character) {
  Queue([=, this] { Type(character); });
}

void TSimWindowSystem::QueueChooseMenuItem(std::vector<std::string> path) {
  Queue([this, path = std::move(path)] { ChooseMenuItem(path); });
}

// ---- Input ----

TShiftState TSimWindowSystem::WithButtons(TShiftState modifiers) const {
  if (leftDown_) modifiers.Include(TShiftStateFlag::ssLeft);
  if (rightDown_) modifiers.Include(TShiftStateFlag::ssRight);
  if (middleDown_) modifiers.Include(TShiftStateFlag::ssMiddle);
  return modifiers;
}

void TSimWindowSystem::MouseDown(TMouseButton button, TPoint screen, TShiftState modifiers) {
  mouse_.SetPosition(screen);
  if (menuOpen_) {
    CancelMenu();  // a click beside an open menu only closes it
    return;
  }
  TSimWindow* window = capture_ ? capture_ : WindowAt(screen);
  (button == TMouseButton::mbLeft ? leftDown_ : button == TMouseButton::mbRight ? rightDown_ : middleDown_) = true;
  if (!window) return;
  if (capture_ != window && !InClientArea(*window, screen)) return;  // the frame and the title bar
  if (focus_ != window) FocusWindow(*window);
  capture_ = window;
  hover_ = window;
  const TPoint origin = window->ClientOrigin();
  window->Events().PeerMouseDown(button, WithButtons(modifiers), screen.X - origin.X, screen.Y - origin.Y);
}

void TSimWindowSystem::MouseMove(TPoint screen, TShiftState modifiers) {
  mouse_.SetPosition(screen);
  if (menuOpen_) return;
  TSimWindow* window = capture_ ? capture_ : WindowAt(screen);
  if (window && window != capture_ && !InClientArea(*window, screen)) window = nullptr;
  if (hover_ && hover_ != window) {
    TSimWindow* left = hover_;
    hover_ = nullptr;
    left->Events().PeerMouseLeave();
  }
  if (!window) return;
  hover_ = window;
  const TPoint origin = window->ClientOrigin();
  window->Events().PeerMouseMove(WithButtons(modifiers), screen.X - origin.X, screen.Y - origin.Y);
}

void TSimWindowSystem::MouseUp(TMouseButton button, TPoint screen, TShiftState modifiers) {
  mouse_.SetPosition(screen);
  (button == TMouseButton::mbLeft ? leftDown_ : button == TMouseButton::mbRight ? rightDown_ : middleDown_) = false;
  if (menuOpen_) return;
  TSimWindow* window = capture_ ? capture_ : WindowAt(screen);
  if (window && window != capture_ && !InClientArea(*window, screen)) window = nullptr;
  if (!leftDown_ && !rightDown_ && !middleDown_) capture_ = nullptr;
  if (!window) return;
  const TPoint origin = window->ClientOrigin();
  window->Events().PeerMouseUp(button, WithButtons(modifiers), screen.X - origin.X, screen.Y - origin.Y);
}

void TSimWindowSystem::Click(TMouseButton button, TPoint screen, TShiftState modifiers) {
  MouseDown(button, screen, modifiers);
  MouseUp(button, screen, modifiers);
}

void TSimWindowSystem::DoubleClick(TMouseButton button, TPoint screen, TShiftState modifiers) {
  Click(button, screen, modifiers);
  MouseDown(button, screen, TShiftState(modifiers).Include(TShiftStateFlag::ssDouble));
  MouseUp(button, screen, modifiers);
}

void TSimWindowSystem::MouseWheel(int delta, TShiftState modifiers) {
  if (menuOpen_) return;
  TSimWindow* window = KeyTarget();
  if (window) window->Events().PeerMouseWheel(WithButtons(modifiers), delta, mouse_.CursorPos());
}

TSimWindow* TSimWindowSystem::KeyTarget() const {
  if (focus_ && focus_->Visible()) return focus_;
  const std::vector<TSimWindow*> visible = ZOrder();
  return visible.empty() ? nullptr : visible.front();
}

void TSimWindowSystem::Key(TKey key, TShiftState modifiers, char16_t character) {
  if (menuOpen_) {
    if (key == vkEscape) CancelMenu();
    return;
  }
  TSimWindow* window = KeyTarget();
  if (!window) return;
  const bool taken = window->Events().PeerKeyDown(key, modifiers);
  // The handlers may have destroyed or hidden the window.
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) return;
  if (!taken && character != 0) window->Events().PeerKeyPress(character);
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) return;
  window->Events().PeerKeyUp(key, modifiers);
}

void TSimWindowSystem::Type(char16_t character) {
  TKey key = 0;
  TShiftState shift;
  if (character >= u'a' && character <= u'z') {
    key = TKey(character - u'a' + 'A');
  } else if (character >= u'A' && character <= u'Z') {
    key = TKey(character);
    shift.Include(TShiftStateFlag::ssShift);
  } else if (character >= u'0' && character <= u'9') {
    key = TKey(character);
  } else if (character == u'+') {
    key = vkOemPlus;
    shift.Include(TShiftStateFlag::ssShift);
  } else if (character == u'=') {
    key = vkOemPlus;
  } else if (character == u'-') {
    key = vkOemMinus;
  } else if (character == 27) {
    key = vkEscape;
  } else if (character == 13) {
    key = vkReturn;
  } else if (character == u' ') {
    key = vkSpace;
  }
  if (key == 0) {
    if (TSimWindow* window = KeyTarget(); window && !menuOpen_) window->Events().PeerKeyPress(character);
    return;
  }
  Key(key, shift, character);
}

void TSimWindowSystem::MoveWindowByUser(TSimWindow& window, TPoint topLeft) {
  const TRect bounds = window.Bounds();
  window.SetBounds(Rect(topLeft.X, topLeft.Y, topLeft.X + bounds.Width(), topLeft.Y + bounds.Height()));
  window.Events().PeerMoved(window.Bounds());
}

void TSimWindowSystem::CloseByUser(TSimWindow& window) { window.Events().PeerCloseRequest(); }

// ---- Popup menus ----

void TSimWindowSystem::PopupMenuShown(TSimWindow& owner, const std::vector<TMenuEntry>& items, TPoint screen,
                                      TPopupAlignment alignment, TPopupMenuCallbacks callbacks) {
  if (menuOpen_) CancelMenu();
  menu_ = {&owner, items, screen, alignment, clock_.NowMs()};
  menuCallbacks_ = std::move(callbacks);
  menuOpen_ = true;
  menusShown_.push_back(menu_);
  if (MenuSize.X > 0 && MenuSize.Y > 0 && menuCallbacks_.OnShown) {
    int left = screen.X;
    if (alignment == TPopupAlignment::paCenter) left -= MenuSize.X / 2;
    if (alignment == TPopupAlignment::paRight) left -= MenuSize.X;
    menuCallbacks_.OnShown(Rect(left, screen.Y, left + MenuSize.X, screen.Y + MenuSize.Y));
    if (MenuItemHeight > 0 && menuCallbacks_.OnItemShown) {
      int top = screen.Y;
      for (const TMenuEntry& entry : items) {
        menuCallbacks_.OnItemShown(entry.Id,
                                   Rect(left, top, left + MenuSize.X, top + MenuItemHeight));
        top += MenuItemHeight;
      }
    }
  }
}

TMenuEntry* TSimWindowSystem::WalkMenu(const std::vector<std::string>& path, bool openSubmenus) {
  if (!menuOpen_ || path.empty()) return nullptr;
  std::vector<TMenuEntry>* level = &menu_.Items;
  TMenuEntry* entry = nullptr;
  for (std::size_t i = 0; i < path.size(); ++i) {
    entry = nullptr;
    for (TMenuEntry& candidate : *level)
      if (candidate.Caption != "-" && WithoutAccelerators(candidate.Caption) == path[i]) {
        entry = &candidate;
        break;
      }
    if (!entry || !entry->Enabled) return nullptr;
    if (i + 1 == path.size()) break;
    if (entry->Items.empty()) return nullptr;
    if (openSubmenus) {
      if (menuCallbacks_.OnHighlight) menuCallbacks_.OnHighlight(entry->Id);
      if (menuCallbacks_.OnSubmenuOpen) entry->Items = menuCallbacks_.OnSubmenuOpen(entry->Id);
      if (!menuOpen_) return nullptr;
    }
    level = &entry->Items;
  }
  return entry;
}

const TMenuEntry* TSimWindowSystem::FindMenuEntry(const std::vector<std::string>& path) const {
  return const_cast<TSimWindowSystem*>(this)->WalkMenu(path, false);
}

bool TSimWindowSystem::HighlightMenuItem(const std::vector<std::string>& path) {
  TMenuEntry* entry = WalkMenu(path, true);
  if (!entry) return false;
  if (menuCallbacks_.OnHighlight) menuCallbacks_.OnHighlight(entry->Id);
  return true;
}

bool TSimWindowSystem::ChooseMenuItem(const std::vector<std::string>& path) {
  TMenuEntry* entry = WalkMenu(path, true);
  if (!entry || !entry->Items.empty()) return false;
  const int id = entry->Id;
  if (menuCallbacks_.OnHighlight) menuCallbacks_.OnHighlight(id);
  const TPopupMenuCallbacks callbacks = menuCallbacks_;
  CloseMenu();
  if (callbacks.OnHighlight) callbacks.OnHighlight(-1);
  if (callbacks.OnChoose) callbacks.OnChoose(id);
  return true;
}

void TSimWindowSystem::CancelMenu() {
  if (!menuOpen_) return;
  const TPopupMenuCallbacks callbacks = menuCallbacks_;
  CloseMenu();
  if (callbacks.OnHighlight) callbacks.OnHighlight(-1);
}

void TSimWindowSystem::CloseMenu() {
  menuOpen_ = false;
  menuCallbacks_ = {};
}
