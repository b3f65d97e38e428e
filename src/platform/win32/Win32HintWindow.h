#pragma once
// The hint window: a small topmost frame with lines of text, shown without
// taking the focus.

#include <string>
#include <vector>

#include "gfx/Types.h"
#include "platform/win32/Win32.h"

// Where a hint of this size goes for the point `at`: there, or moved left and
// up just enough to stay on `monitor` (never past its left and top edges).
TPoint HintWindowPlace(TPoint at, int width, int height, const TRect& monitor);

class TWin32HintWindow {
 public:
  explicit TWin32HintWindow(HINSTANCE instance);
  ~TWin32HintWindow();
  TWin32HintWindow(const TWin32HintWindow&) = delete;
  TWin32HintWindow& operator=(const TWin32HintWindow&) = delete;

  // Lines split at carriage returns (a line feed after one is dropped); the
  // window stays on the monitor of `screen`.
  void Show(const std::string& text, TPoint screen);
  void Hide();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND window_ = nullptr;
  std::vector<std::wstring> lines_;
};
