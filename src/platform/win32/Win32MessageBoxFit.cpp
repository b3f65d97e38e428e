#include "platform/win32/Win32MessageBoxFit.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TTextControl {
  const std::wstring* Text = nullptr;
  HWND Found = nullptr;
};

BOOL CALLBACK FindTextControl(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<TTextControl*>(data);
  wchar_t className[16] = {};
  if (GetClassNameW(child, className, 16) == 0 ||
      CompareStringOrdinal(className, -1, L"Static", -1, TRUE) != CSTR_EQUAL)
    return TRUE;
  const int length = GetWindowTextLengthW(child);
  std::wstring text(std::size_t(length) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(child, text.data(), length + 1)));
  if (text != *search->Text) return TRUE;
  search->Found = child;
  return FALSE;
}

// DrawText's flags for a static control's own drawing of its text.
UINT DrawingFlagsOf(HWND control) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  UINT flags = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  if (style & SS_EDITCONTROL) flags |= DT_EDITCONTROL;
  return flags;
}

// The size the control's text takes at `width`, as the control draws it.
SIZE NeededSize(HDC dc, const std::wstring& text, UINT flags, int width) {
  RECT rect{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &rect, flags | DT_CALCRECT);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

struct TBelow {
  HWND Text = nullptr;
  int Bottom = 0;  // of the text control, in the box's client coordinates
  std::vector<HWND> Windows;
};

BOOL CALLBACK CollectBelow(HWND child, LPARAM data) {
  auto* below = reinterpret_cast<TBelow*>(data);
  if (child == below->Text || GetParent(child) != GetParent(below->Text)) return TRUE;
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  if (rect.top >= below->Bottom) below->Windows.push_back(child);
  return TRUE;
}

void Move(HWND window, int dx, int dy) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

SIZE FittedTextSize(int width, int height, int limit, int step,
                    const std::function<SIZE(int width)>& needed) {
  SIZE size = needed(width);
  if (size.cy <= height && size.cx <= width) return SIZE{width, height};
  // Lines broken by the text itself stay however wide the control gets.
  const int fewestLines = std::max(height, int(needed(std::max(width, limit)).cy));
  int fitted = width;
  while (size.cy > fewestLines && fitted < limit) {
    fitted = std::min(limit, fitted + std::max(1, step));
    size = needed(fitted);
  }
  return SIZE{std::max(fitted, int(size.cx)), std::max(height, int(size.cy))};
}

void FitMessageBoxText(HWND box, const std::wstring& text) {
  TTextControl search{&text, nullptr};
  EnumChildWindows(box, FindTextControl, reinterpret_cast<LPARAM>(&search));
  HWND control = search.Found;
  if (!control) return;
  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right;
  const int height = client.bottom;
  HDC dc = GetDC(control);
  if (!dc) return;
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const UINT flags = DrawingFlagsOf(control);
  // At most three quarters of the monitor wide.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
  const int limit = std::max(width, int(monitor.rcWork.right - monitor.rcWork.left) * 3 / 4);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const SIZE fitted = FittedTextSize(width, height, limit, int(metrics.tmAveCharWidth) / 2,
                                     [&](int at) { return NeededSize(dc, text, flags, at); });
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  const int dx = fitted.cx - width;
  const int dy = fitted.cy - height;
  if (dx == 0 && dy == 0) return;

  RECT textRect{};
  GetWindowRect(control, &textRect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&textRect), 2);
  TBelow below{control, textRect.bottom, {}};
  EnumChildWindows(box, CollectBelow, reinterpret_cast<LPARAM>(&below));
  SetWindowPos(control, nullptr, 0, 0, fitted.cx, fitted.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND window : below.Windows) Move(window, dx / 2, dy);
  RECT boxRect{};
  GetWindowRect(box, &boxRect);
  SetWindowPos(box, nullptr, boxRect.left - dx / 2, boxRect.top - dy / 2,
               boxRect.right - boxRect.left + dx, boxRect.bottom - boxRect.top + dy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TMessageBoxFitting::TMessageBoxFitting(std::wstring text)
    : text_(std::move(text)), outer_(current_) {
  current_ = this;
  hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

TMessageBoxFitting::~TMessageBoxFitting() {
  if (hook_) UnhookWindowsHookEx(hook_);
  current_ = outer_;
}

LRESULT CALLBACK TMessageBoxFitting::Hook(int code, WPARAM wParam, LPARAM lParam) {
  TMessageBoxFitting* self = current_;
  // The box is activated once its dialog procedure has laid it out.
  if (code == HCBT_ACTIVATE && self && !self->text_.empty()) {
    auto* box = reinterpret_cast<HWND>(wParam);
    wchar_t className[8] = {};
    if (GetClassNameW(box, className, 8) && std::wstring_view(className) == L"#32770") {
      FitMessageBoxText(box, self->text_);
      self->text_.clear();
    }
  }
  return CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}
