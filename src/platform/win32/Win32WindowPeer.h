#pragma once
// IWindowPeer on Win32: one top-level window that reports its input to the
// form library and paints through it, double-buffered.

#include <memory>
#include <optional>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32ModalLoop.h"

class TWin32WindowSystem;
class TWin32PopupMenu;

class TWin32WindowPeer : public IWindowPeer {
 public:
  TWin32WindowPeer(TWin32WindowSystem& system, IWindowEvents& events);
  ~TWin32WindowPeer() override;
  TWin32WindowPeer(const TWin32WindowPeer&) = delete;
  TWin32WindowPeer& operator=(const TWin32WindowPeer&) = delete;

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
  void SetFocus() override;
  void Invalidate(const TRect& clientRect) override;
  void Update() override;
  void ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen, TPopupAlignment alignment,
                     TPopupMenuCallbacks callbacks) override;

  HWND Handle() const { return window_; }
  void SetOwner(IWindowPeer* owner) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  std::vector<RECT> UpdateRects() const;
  void PaintPart(HDC dc, const RECT& dirty);
  HDC PaintBuffer(HDC windowDC, int width, int height);
  void ReleasePaintBuffer();
  void MouseButton(UINT message, WPARAM wParam, LPARAM lParam);
  bool KeyDown(WPARAM wParam);

  TWin32WindowSystem& system_;
  IWindowEvents& events_;
  HWND window_ = nullptr;
  TCursor cursor_ = TCursor::crDefault;
  TBorderIcons icons_;
  // The windows this one owns that were on the screen when it was minimised.
  std::vector<HWND> hiddenWithMe_;
  bool stayOnTop_ = false;
  bool trackingLeave_ = false;
  // The system's loop that moves the window by its title bar: it owns the
  // mouse until the button is released.
  std::optional<TWin32ModalLoop> moveLoop_;
  bool swallowChar_ = false;     // a menu shortcut took the key press
  TWin32PopupMenu* menu_ = nullptr;  // the menu being tracked, for its messages
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  HICON icon_ = nullptr;
  HDC bufferDC_ = nullptr;
  HBITMAP bufferBitmap_ = nullptr;
  HGDIOBJ bufferPrevious_ = nullptr;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
};
