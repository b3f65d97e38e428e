#include "platform/win32/SnapshotWindow.h"

#include "platform/win32/DibHeader.h"

namespace {
constexpr wchar_t kClassName[] = L"FramletSnapshotWindow";

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32515));  // IDC_CROSS
  windowClass.lpszClassName = kClassName;
  // A second registration fails harmlessly with ERROR_CLASS_ALREADY_EXISTS.
  RegisterClassExW(&windowClass);
}
}  // namespace

TSnapshotWindow::TSnapshotWindow(HINSTANCE instance, const TBitmap& picture, const TRect& bounds,
                                 const wchar_t* title)
    : picture_(picture) {
  RegisterWindowClass(instance, WindowProc);
  window_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, title, WS_POPUP, bounds.Left, bounds.Top,
                            bounds.Width(), bounds.Height(), nullptr, nullptr, instance, this);
  if (!window_) return;
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
}

TSnapshotWindow::~TSnapshotWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK TSnapshotWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TSnapshotWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCCREATE) self->window_ = window;
  return self->Handle(window, message, wParam, lParam);
}

LRESULT TSnapshotWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TSnapshotWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  const TDibHeader header = DibHeaderOf(picture_);
  SetDIBitsToDevice(dc, 0, 0, DWORD(picture_.Width()), DWORD(picture_.Height()), 0, 0, 0,
                    UINT(picture_.Height()), picture_.Bits(), header.Info(), DIB_RGB_COLORS);
  EndPaint(window_, &paint);
}
