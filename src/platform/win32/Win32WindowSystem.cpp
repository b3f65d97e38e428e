#include "platform/win32/Win32WindowSystem.h"

#include <exception>

#include "platform/JobThreads.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32ModalLoop.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32WindowPeer.h"

namespace {
constexpr wchar_t kApplicationClass[] = L"FramletApplication";
}  // namespace

TWin32WindowSystem::TWin32WindowSystem(HINSTANCE instance) : instance_(instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassExW(&windowClass);
  // Never shown; it owns the message boxes and receives the timers.
  applicationWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, kApplicationClass, L"", WS_POPUP, 0, 0, 0, 0,
                                       nullptr, nullptr, instance, nullptr);
  if (applicationWindow_) {
    SetWindowLongPtrW(applicationWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  hint_ = std::make_unique<TWin32HintWindow>(instance);
}

TWin32WindowSystem::~TWin32WindowSystem() {
  for (const auto& timer : timers_) ::KillTimer(applicationWindow_, timer.first);
  hint_.reset();
  if (applicationWindow_) DestroyWindow(applicationWindow_);
}

std::unique_ptr<IWindowPeer> TWin32WindowSystem::CreateWindowPeer(IWindowEvents& events) {
  return std::make_unique<TWin32WindowPeer>(*this, events);
}

void TWin32WindowSystem::SetApplicationEvents(IApplicationEvents* events) { applicationEvents_ = events; }

void TWin32WindowSystem::SetApplicationTitle(const std::string& title) {
  if (applicationWindow_) SetWindowTextW(applicationWindow_, Utf8ToWide(title).c_str());
}

void TWin32WindowSystem::SetApplicationCursor(TCursor cursor) {
  applicationCursor_ = cursor;
  // Show it at once, not only at the next mouse move.
  POINT point{};
  GetCursorPos(&point);
  SetCursorPos(point.x, point.y);
}

void TWin32WindowSystem::ApplicationActivated(bool active) {
  if (!applicationEvents_) return;
  if (active) applicationEvents_->PeerApplicationActivate();
  else applicationEvents_->PeerApplicationDeactivate();
}

int TWin32WindowSystem::PixelsPerInch() const { return int(DpiOfWindow(nullptr)); }

TSize TWin32WindowSystem::TextExtent(const TFontDesc& font, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, FontFor(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return TSize{size.cx, size.cy};
}

void TWin32WindowSystem::ShowHintWindow(const std::string& text, TPoint screen) { hint_->Show(text, screen); }
void TWin32WindowSystem::HideHintWindow() { hint_->Hide(); }

TTimerId TWin32WindowSystem::SetTimer(unsigned intervalMs, std::function<void()> onTimer) {
  const UINT_PTR id = nextTimer_++;
  if (!::SetTimer(applicationWindow_, id, intervalMs, nullptr)) return 0;
  timers_[id] = std::move(onTimer);
  return TTimerId(id);
}

void TWin32WindowSystem::KillTimer(TTimerId id) {
  auto found = timers_.find(UINT_PTR(id));
  if (found == timers_.end()) return;
  ::KillTimer(applicationWindow_, found->first);
  timers_.erase(found);
}

LRESULT CALLBACK TWin32WindowSystem::ApplicationWindowProc(HWND window, UINT message, WPARAM wParam,
                                                           LPARAM lParam) {
  auto* self = reinterpret_cast<TWin32WindowSystem*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_TIMER) {
    auto found = self->timers_.find(wParam);
    if (found != self->timers_.end()) {
      // A copy: the callback may kill its own timer.
      const std::function<void()> onTimer = found->second;
      onTimer();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TWin32WindowSystem::Dispatch(MSG& message) {
  if (message.message == WM_QUIT) {
    terminated_ = true;
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TWin32WindowSystem::Run() {
  MSG message;
  while (!terminated_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      terminated_ = true;
      break;
    }
    Dispatch(message);
  }
}

void TWin32WindowSystem::ProcessMessages() {
  // Inside a modal loop of the system only paints (and sent messages, which
  // PeekMessage always delivers) are handled here; the input stays queued
  // for that loop.
  const UINT filter = TWin32ModalLoop::Running() ? PM_QS_PAINT : 0;
  MSG message;
  while (!terminated_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | filter)) Dispatch(message);
}

void TWin32WindowSystem::ProcessMessagesFor(unsigned ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  do {
    ProcessMessages();
    const ULONGLONG now = GetTickCount64();
    if (terminated_ || now >= end) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now),
                              TWin32ModalLoop::Running() ? QS_PAINT | QS_SENDMESSAGE : QS_ALLINPUT);
  } while (true);
}

void TWin32WindowSystem::RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                                       const std::function<void()>& meanwhile) {
  // Manual reset: set once by the job that ends last, it stays set.
  const HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::exception_ptr failure;
  {
    TJobThreads threads(jobs, [ended] { SetEvent(ended); });
    try {
      meanwhile();
    } catch (...) {
      failure = std::current_exception();
    }
    // Only paints (and the messages other threads send, which every wait
    // delivers) while the jobs run: input and timers stay queued.
    while (!threads.AllEnded()) {
      const DWORD woke = MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_PAINT);
      if (woke != WAIT_OBJECT_0 + 1) continue;
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) {
        if (message.message == WM_QUIT) {
          PostQuitMessage(int(message.wParam));  // for the loop after this
          break;
        }
        DispatchMessageW(&message);
      }
    }
  }
  CloseHandle(ended);
  if (failure) std::rethrow_exception(failure);
}

void TWin32WindowSystem::Terminate() { PostQuitMessage(0); }
