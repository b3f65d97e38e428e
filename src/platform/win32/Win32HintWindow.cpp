#include "platform/win32/Win32HintWindow.h"

#include <algorithm>

#include "platform/WindowSystem.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32Text.h"

namespace {
constexpr wchar_t kClassName[] = L"FramletHintWindow";
constexpr int kPadding = 2;

std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      lines.emplace_back();
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// The hint's text grows with the screen's density, as the menus' does.
UINT HintDpi() { return std::max(DpiOfWindow(nullptr), kDefaultDpi); }

HFONT HintFont() {
  TFontDesc font;
  font.Height = ScaleForDpi(font.Height, HintDpi());
  return FontFor(font);
}

int Padding() { return ScaleForDpi(kPadding, HintDpi()); }

TRect MonitorRectAt(TPoint screen) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = MonitorFromPoint(POINT{screen.X, screen.Y}, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) {
    return TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return TRect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
}
}  // namespace

TPoint HintWindowPlace(TPoint at, int width, int height, const TRect& monitor) {
  // The frozen desktop covers the taskbar, so the whole monitor is the limit.
  return TPoint{std::max(std::min(at.X, monitor.Right - width), monitor.Left),
                std::max(std::min(at.Y, monitor.Bottom - height), monitor.Top)};
}

TWin32HintWindow::TWin32HintWindow(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_SAVEBITS;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                            WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32HintWindow::~TWin32HintWindow() {
  if (window_) DestroyWindow(window_);
}

void TWin32HintWindow::Show(const std::string& text, TPoint screen) {
  if (!window_) return;
  lines_ = SplitLines(Utf8ToWide(text));
  HDC dc = GetDC(window_);
  HGDIOBJ previous = SelectObject(dc, HintFont());
  int width = 0;
  int lineHeight = 0;
  for (const std::wstring& line : lines_) {
    SIZE size{};
    GetTextExtentPoint32W(dc, line.empty() ? L" " : line.c_str(), int(std::max<std::size_t>(line.size(), 1)),
                          &size);
    width = std::max(width, int(size.cx));
    lineHeight = std::max(lineHeight, int(size.cy));
  }
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  const int border = 2 * GetSystemMetrics(SM_CXBORDER);
  const int windowWidth = width + 2 * Padding() + border + 2 * Padding();
  const int windowHeight = lineHeight * int(lines_.size()) + 2 * Padding() + border;
  const TPoint at = HintWindowPlace(screen, windowWidth, windowHeight, MonitorRectAt(screen));
  SetWindowPos(window_, HWND_TOPMOST, at.X, at.Y, windowWidth, windowHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
}

void TWin32HintWindow::Hide() {
  if (window_) ShowWindow(window_, SW_HIDE);
}

LRESULT CALLBACK TWin32HintWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWin32HintWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_PAINT) {
    self->Paint();
    return 0;
  }
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(window, message, wParam, lParam);
}

void TWin32HintWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  HGDIOBJ previous = SelectObject(dc, HintFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  int y = Padding();
  for (const std::wstring& line : lines_) {
    TextOutW(dc, 2 * Padding(), y, line.c_str(), int(line.size()));
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Ag", 2, &size);
    y += size.cy;
  }
  SelectObject(dc, previous);
  EndPaint(window_, &paint);
}
