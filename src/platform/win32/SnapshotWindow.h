#pragma once
// A border-less, topmost window that shows one bitmap unscaled at a given
// screen rectangle; Esc closes it and ends the message loop.

#include "platform/win32/Win32.h"

#include "gfx/Bitmap.h"
#include "gfx/Types.h"

class TSnapshotWindow {
 public:
  // Shows `picture` (kept by reference, it must outlive the window) with its
  // top-left corner at (bounds.Left, bounds.Top).
  TSnapshotWindow(HINSTANCE instance, const TBitmap& picture, const TRect& bounds,
                  const wchar_t* title);
  ~TSnapshotWindow();
  TSnapshotWindow(const TSnapshotWindow&) = delete;
  TSnapshotWindow& operator=(const TSnapshotWindow&) = delete;

  bool Created() const { return window_ != nullptr; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  const TBitmap& picture_;
  HWND window_ = nullptr;
};
