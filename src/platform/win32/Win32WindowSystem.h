#pragma once
// IWindowSystem on Win32: window peers, timers, the hint window and the
// message loop of the one user-interface thread.

#include <map>
#include <memory>

#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32HintWindow.h"

class TWin32WindowSystem : public IWindowSystem {
 public:
  explicit TWin32WindowSystem(HINSTANCE instance);
  ~TWin32WindowSystem() override;
  TWin32WindowSystem(const TWin32WindowSystem&) = delete;
  TWin32WindowSystem& operator=(const TWin32WindowSystem&) = delete;

  std::unique_ptr<IWindowPeer> CreateWindowPeer(IWindowEvents& events) override;
  void SetApplicationEvents(IApplicationEvents* events) override;
  void SetApplicationTitle(const std::string& title) override;
  void SetApplicationCursor(TCursor cursor) override;

  TSize TextExtent(const TFontDesc& font, const std::string& text) override;
  int PixelsPerInch() const override;
  void ShowHintWindow(const std::string& text, TPoint screen) override;
  void HideHintWindow() override;

  TTimerId SetTimer(unsigned intervalMs, std::function<void()> onTimer) override;
  void KillTimer(TTimerId id) override;

  void Run() override;
  void ProcessMessages() override;
  void ProcessMessagesFor(unsigned ms) override;
  void RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                     const std::function<void()>& meanwhile) override;
  void Terminate() override;
  bool Terminated() const override { return terminated_; }

  // For the peers and dialogs of this backend.
  HINSTANCE Instance() const { return instance_; }
  // The hidden application window: owner of message boxes and timers.
  HWND ApplicationWindow() const { return applicationWindow_; }
  TCursor ApplicationCursor() const { return applicationCursor_; }
  // A peer's window was activated or deactivated (WM_ACTIVATEAPP).
  void ApplicationActivated(bool active);

 private:
  static LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Dispatch(MSG& message);

  HINSTANCE instance_;
  HWND applicationWindow_ = nullptr;
  std::unique_ptr<TWin32HintWindow> hint_;
  IApplicationEvents* applicationEvents_ = nullptr;
  TCursor applicationCursor_ = TCursor::crDefault;
  std::map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR nextTimer_ = 1;
  bool terminated_ = false;
};
