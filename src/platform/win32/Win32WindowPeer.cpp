#include "platform/win32/Win32WindowPeer.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32PopupMenu.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32WindowCanvas.h"
#include "platform/win32/Win32WindowSystem.h"

namespace {

// Pixels of a paint above which the off-screen buffer is skipped: more than
// a 1280 x 1024 screen.
constexpr std::int64_t kLargestBufferedPaint = 1280 * 1024 + 1;
// Parts at most this thick (wide or high) are painted straight to the window.
constexpr int kThinPaintThickness = 2;
// Update regions of more rectangles are painted as their bounding box.
constexpr DWORD kMostPaintParts = 64;
constexpr wchar_t kFormClass[] = L"FramletForm";
// Posted when a window that offers no minimising was minimised anyway.
constexpr UINT kRestoreMessage = WM_APP + 1;
// Posted when the program lost the keys to no window of its own while a
// dialog of its own waits for an answer.
constexpr UINT kDialogOwnerDeactivatedMessage = WM_APP + 2;

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hCursor = nullptr;  // WM_SETCURSOR decides
  windowClass.lpszClassName = kFormClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

TRect RectOf(const RECT& rect) { return TRect{rect.left, rect.top, rect.right, rect.bottom}; }

DWORD StyleFor(TFormBorderStyle style, const TBorderIcons& icons) {
  DWORD result = WS_CLIPCHILDREN;
  switch (style) {
    case TFormBorderStyle::bsNone:
      // Without a caption the box shows nowhere; it only makes Wine tell the
      // window (SC_MINIMIZE) that a window manager has iconified it, so that
      // it can come back (Handle, WM_SIZE).
      return result | WS_POPUP | WS_MINIMIZEBOX;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog:
    case TFormBorderStyle::bsToolWindow:
      result |= WS_CAPTION | WS_POPUP;
      break;
    case TFormBorderStyle::bsSizeable:
      result |= WS_OVERLAPPEDWINDOW & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
      break;
  }
  if (icons.biSystemMenu) {
    result |= WS_SYSMENU;
    if (icons.biMinimize && style != TFormBorderStyle::bsDialog) result |= WS_MINIMIZEBOX;
    if (icons.biMaximize && style != TFormBorderStyle::bsDialog) result |= WS_MAXIMIZEBOX;
  }
  return result;
}

DWORD ExStyleFor(TFormBorderStyle style) {
  switch (style) {
    case TFormBorderStyle::bsDialog:
      return WS_EX_DLGMODALFRAME;
    case TFormBorderStyle::bsToolWindow:
      return WS_EX_TOOLWINDOW;
    default:
      return 0;
  }
}
BOOL CALLBACK ShowOwnedWindowAgain(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window)) {
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOWNA);
  }
  return TRUE;
}

struct TOwnedWindows {
  HWND Owner = nullptr;
  std::vector<std::pair<int, HWND>> Found;  // how many owners up to Owner, and the window
};

BOOL CALLBACK CollectShownOwnedWindow(HWND window, LPARAM data) {
  auto* owned = reinterpret_cast<TOwnedWindows*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  int depth = 1;
  for (HWND owner = GetWindow(window, GW_OWNER); owner;
       owner = GetWindow(owner, GW_OWNER), ++depth) {
    if (owner == owned->Owner) {
      owned->Found.emplace_back(depth, window);
      break;
    }
  }
  return TRUE;
}

// The windows on the screen that `owner` owns, also through others (its
// magnifier, a message box of the magnifier's), owners before their own.
std::vector<HWND> ShownOwnedWindows(HWND owner) {
  TOwnedWindows owned{owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectShownOwnedWindow,
                    reinterpret_cast<LPARAM>(&owned));
  std::stable_sort(owned.Found.begin(), owned.Found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HWND> windows;
  for (const auto& [depth, window] : owned.Found) windows.push_back(window);
  return windows;
}

BOOL CALLBACK ReleaseOwnedWindow(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner))
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, 0);
  return TRUE;
}
}  // namespace

TWin32WindowPeer::TWin32WindowPeer(TWin32WindowSystem& system, IWindowEvents& events)
    : system_(system), events_(events) {
  RegisterFormClass(system.Instance(), WindowProc);
  window_ = CreateWindowExW(0, kFormClass, L"", StyleFor(TFormBorderStyle::bsNone, TBorderIcons{}), 0, 0,
                            0, 0, nullptr, nullptr, system.Instance(), this);
}

TWin32WindowPeer::~TWin32WindowPeer() {
  *alive_ = false;
  if (window_) {
    // Windows destroys the windows a window owns with it; they belong to
    // peers of their own, which destroy them.
    EnumThreadWindows(GetCurrentThreadId(), ReleaseOwnedWindow, reinterpret_cast<LPARAM>(window_));
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (icon_) DestroyIcon(icon_);
  ReleasePaintBuffer();
}

void TWin32WindowPeer::SetBounds(const TRect& bounds) {
  SetWindowPos(window_, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect TWin32WindowPeer::Bounds() const {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return RectOf(rect);
}

void TWin32WindowPeer::SetClientSize(int width, int height) {
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, DWORD(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TSize TWin32WindowPeer::ClientSize() const {
  RECT rect{};
  GetClientRect(window_, &rect);
  return TSize{rect.right, rect.bottom};
}

TPoint TWin32WindowPeer::ClientOrigin() const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  return TPoint{origin.x, origin.y};
}

void TWin32WindowPeer::SetBorder(TFormBorderStyle style, const TBorderIcons& icons) {
  icons_ = icons;
  const DWORD visible = GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window_, GWL_STYLE, LONG_PTR(StyleFor(style, icons) | visible));
  SetWindowLongPtrW(window_, GWL_EXSTYLE,
                    LONG_PTR(ExStyleFor(style) | (stayOnTop_ ? WS_EX_TOPMOST : 0)));
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWin32WindowPeer::SetFormStyle(TFormStyle style) {
  stayOnTop_ = style == TFormStyle::fsStayOnTop;
  SetWindowPos(window_, stayOnTop_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32WindowPeer::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, Utf8ToWide(caption).c_str());
}

void TWin32WindowPeer::SetIconResource(const std::string& name) {
  HICON icon = static_cast<HICON>(
      LoadImageW(system_.Instance(), Utf8ToWide(name).c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  if (!icon) return;
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (icon_) DestroyIcon(icon_);
  icon_ = icon;
}

void TWin32WindowPeer::SetVisible(bool visible) {
  const bool wasVisible = IsWindowVisible(window_) != FALSE;
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) UpdateWindow(window_);
  // Under X a window manager keeps a window above its owner only when the
  // owner was on the screen as the window was mapped: the windows this one
  // owns that are shown already are shown again.
  if (visible && !wasVisible)
    EnumThreadWindows(GetCurrentThreadId(), ShowOwnedWindowAgain, reinterpret_cast<LPARAM>(window_));
}

bool TWin32WindowPeer::Visible() const { return IsWindowVisible(window_) != FALSE; }
bool TWin32WindowPeer::Minimized() const { return IsIconic(window_) != FALSE; }

void TWin32WindowPeer::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  POINT point{};
  GetCursorPos(&point);
  if (WindowFromPoint(point) == window_) ::SetCursor(CursorFor(cursor));
}

void TWin32WindowPeer::BringToFront() {
  // Raised without taking the focus from the window the user works in.
  SetWindowPos(window_, stayOnTop_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32WindowPeer::SetOwner(IWindowPeer* owner) {
  // An owned window is always above its owner; under X, Wine makes it a
  // transient window of the owner's, which window managers keep above it.
  const auto* peer = dynamic_cast<TWin32WindowPeer*>(owner);
  SetWindowLongPtrW(window_, GWLP_HWNDPARENT, LONG_PTR(peer ? peer->Handle() : nullptr));
}

void TWin32WindowPeer::SetFocus() {
  SetForegroundWindow(window_);
  ::SetFocus(window_);
}

void TWin32WindowPeer::Invalidate(const TRect& clientRect) {
  const RECT rect{clientRect.Left, clientRect.Top, clientRect.Right, clientRect.Bottom};
  InvalidateRect(window_, &rect, FALSE);
}

void TWin32WindowPeer::Update() { UpdateWindow(window_); }

void TWin32WindowPeer::ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen,
                                     TPopupAlignment alignment, TPopupMenuCallbacks callbacks) {
  // The choice is reported after the menu has closed, and only while this
  // window still exists.
  auto onChoose = callbacks.OnChoose;
  TWin32PopupMenu menu(items, std::move(callbacks));
  const std::shared_ptr<bool> alive = alive_;
  menu_ = &menu;
  int chosen = 0;
  const bool wasChosen = menu.Track(window_, screen, alignment, chosen);
  if (!*alive) return;
  menu_ = nullptr;
  if (wasChosen && onChoose) onChoose(chosen);
}

LRESULT CALLBACK TWin32WindowPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* peer = static_cast<TWin32WindowPeer*>(create->lpCreateParams);
    peer->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* self = reinterpret_cast<TWin32WindowPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

std::vector<RECT> TWin32WindowPeer::UpdateRects() const {
  std::vector<RECT> rects;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region) return rects;
  if (GetUpdateRgn(window_, region, FALSE) == COMPLEXREGION) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region, size, header) == size &&
        header->rdh.nCount <= kMostPaintParts) {
      const auto* first = reinterpret_cast<const RECT*>(header->Buffer);
      rects.assign(first, first + header->rdh.nCount);
    }
  }
  DeleteObject(region);
  return rects;
}

void TWin32WindowPeer::Paint() {
  // The update region's rectangles, read before BeginPaint validates them:
  // a rubber band dirties only its edges, and painting their bounding box
  // would copy the whole selection on every mouse move. A simple region, or
  // one of very many parts, is painted as one rectangle.
  std::vector<RECT> parts = UpdateRects();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  if (parts.empty()) parts.push_back(paint.rcPaint);
  for (const RECT& part : parts) PaintPart(dc, part);
  EndPaint(window_, &paint);
}

void TWin32WindowPeer::PaintPart(HDC dc, const RECT& dirty) {
  const int width = dirty.right - dirty.left;
  const int height = dirty.bottom - dirty.top;
  if (width > 0 && height > 0) {
    // Painted off screen first, so a window redrawn every few milliseconds
    // (the magnifier) or a control over a picture does not flicker. A
    // paint of most of a screen (the frozen desktop appearing) goes straight
    // to the window: the extra full-screen copy would cost more than any
    // flicker it saves. So do the thin strips of a rubber band's edges: a
    // line cannot flicker, and wide and tall strips taking turns would
    // otherwise make a new buffer for each.
    const bool thin = std::min(width, height) <= kThinPaintThickness;
    HDC buffer = !thin && std::int64_t(width) * height < kLargestBufferedPaint
                     ? PaintBuffer(dc, width, height)
                     : nullptr;
    if (buffer) {
      SetViewportOrgEx(buffer, -dirty.left, -dirty.top, nullptr);
      TWin32WindowCanvas canvas(buffer);
      events_.PeerPaint(canvas, RectOf(dirty));
      SetViewportOrgEx(buffer, 0, 0, nullptr);
      BitBlt(dc, dirty.left, dirty.top, width, height, buffer, 0, 0, SRCCOPY);
    } else {
      TWin32WindowCanvas canvas(dc);
      events_.PeerPaint(canvas, RectOf(dirty));
    }
  }
}

HDC TWin32WindowPeer::PaintBuffer(HDC windowDC, int width, int height) {
  // Kept between paints: a drag repaints many times a second, and a new
  // full-screen bitmap each time costs more than the painting.
  if (bufferDC_ && width <= bufferWidth_ && height <= bufferHeight_) return bufferDC_;
  ReleasePaintBuffer();
  bufferDC_ = CreateCompatibleDC(windowDC);
  bufferBitmap_ = bufferDC_ ? CreateCompatibleBitmap(windowDC, width, height) : nullptr;
  if (!bufferBitmap_) {
    ReleasePaintBuffer();
    return nullptr;
  }
  bufferPrevious_ = SelectObject(bufferDC_, bufferBitmap_);
  bufferWidth_ = width;
  bufferHeight_ = height;
  return bufferDC_;
}

void TWin32WindowPeer::ReleasePaintBuffer() {
  if (bufferDC_ && bufferPrevious_) SelectObject(bufferDC_, bufferPrevious_);
  if (bufferBitmap_) DeleteObject(bufferBitmap_);
  if (bufferDC_) DeleteDC(bufferDC_);
  bufferDC_ = nullptr;
  bufferBitmap_ = nullptr;
  bufferPrevious_ = nullptr;
  bufferWidth_ = bufferHeight_ = 0;
}

void TWin32WindowPeer::MouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  TShiftState shift = MouseShiftState(wParam);
  TMouseButton button = TMouseButton::mbLeft;
  bool down = true;
  switch (message) {
    case WM_LBUTTONDBLCLK:
      shift.Include(TShiftStateFlag::ssDouble);
      break;
    case WM_LBUTTONDOWN:
      break;
    case WM_LBUTTONUP:
      down = false;
      break;
    case WM_RBUTTONDBLCLK:
      shift.Include(TShiftStateFlag::ssDouble);
      [[fallthrough]];
    case WM_RBUTTONDOWN:
      button = TMouseButton::mbRight;
      break;
    case WM_RBUTTONUP:
      button = TMouseButton::mbRight;
      down = false;
      break;
    case WM_MBUTTONDBLCLK:
      shift.Include(TShiftStateFlag::ssDouble);
      [[fallthrough]];
    case WM_MBUTTONDOWN:
      button = TMouseButton::mbMiddle;
      break;
    default:  // WM_MBUTTONUP
      button = TMouseButton::mbMiddle;
      down = false;
      break;
  }
  if (down) {
    // The window that got the press gets the moves and the release.
    SetCapture(window_);
    events_.PeerMouseDown(button, shift, x, y);
  } else {
    if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window_) ReleaseCapture();
    events_.PeerMouseUp(button, shift, x, y);
  }
}

bool TWin32WindowPeer::KeyDown(WPARAM wParam) {
  swallowChar_ = events_.PeerKeyDown(TKey(wParam), KeyboardShiftState());
  return swallowChar_;
}

LRESULT TWin32WindowPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_;
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the form paints every pixel
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        const TCursor applicationCursor = system_.ApplicationCursor();
        ::SetCursor(CursorFor(applicationCursor != TCursor::crDefault ? applicationCursor : cursor_));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      MouseButton(message, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      events_.PeerMouseMove(MouseShiftState(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      events_.PeerMouseLeave();
      return 0;
    case WM_MOUSEWHEEL:
      events_.PeerMouseWheel(MouseShiftState(GET_KEYSTATE_WPARAM(wParam)), GET_WHEEL_DELTA_WPARAM(wParam),
                             TPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt combinations: the form sees them first; Alt+F4 and the system
      // menu keep working unless a shortcut took the key.
      if (KeyDown(wParam)) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      events_.PeerKeyUp(TKey(wParam), KeyboardShiftState());
      if (message == WM_KEYUP) return 0;
      break;
    case WM_CHAR:
      if (swallowChar_) {
        swallowChar_ = false;
        return 0;
      }
      events_.PeerKeyPress(char16_t(wParam));
      return 0;
    case WM_CLOSE:
      events_.PeerCloseRequest();
      return 0;
    case WM_SYSCOMMAND:
      // Under Wine a window manager's iconify arrives as this request, after
      // it has iconified every window this one owns as well.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && !icons_.biMinimize)
        hiddenWithMe_ = ShownOwnedWindows(window);
      break;
    case WM_SIZE:
      // A window that offers no minimising comes back at once, whoever
      // minimised it: the taskbar, another program, or a window manager,
      // which iconifies a stay-on-top window with the window it belongs to
      // and would leave none of the program on the screen.
      if (wParam == SIZE_MINIMIZED && !icons_.biMinimize)
        PostMessageW(window, kRestoreMessage, 0, 0);
      break;
    case kRestoreMessage:
      if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
        // Its own windows come back after it, so they stay above it: shown
        // again where minimising hid them, else hidden and shown, which is
        // what maps a window a window manager iconified. The last one that
        // takes input (a message box waiting for its answer, else the
        // magnifier) has the keys again.
        HWND keys = nullptr;
        for (HWND owned : hiddenWithMe_) {
          if (!IsWindow(owned)) continue;
          if (IsWindowVisible(owned)) ShowWindow(owned, SW_HIDE);
          ShowWindow(owned, SW_SHOWNA);
          if (IsWindowEnabled(owned)) keys = owned;
        }
        if (keys) SetForegroundWindow(keys);
      }
      hiddenWithMe_.clear();
      return 0;
    case WM_ENTERSIZEMOVE:
      moveLoop_.emplace();
      break;
    case WM_EXITSIZEMOVE:
      moveLoop_.reset();
      break;
    case WM_MOVE:
      if (moveLoop_) events_.PeerMoved(Bounds());
      break;
    case WM_ACTIVATEAPP:
      system_.ApplicationActivated(wParam != FALSE);
      // While a dialog is open its owner is disabled, and Wine tells a
      // disabled window nothing of a window manager's iconify: losing the
      // keys to no window at all (the activated thread is none) stands for
      // it. The dialog waits above a screen that is frozen anyway.
      if (!wParam && lParam == 0 && !icons_.biMinimize && IsWindowVisible(window) &&
          !IsWindowEnabled(window))
        PostMessageW(window, kDialogOwnerDeactivatedMessage, 0, 0);
      break;
    case kDialogOwnerDeactivatedMessage:
      // Minimised on purpose, so that it and its windows come back as after
      // any minimising (WM_SIZE), mapped again.
      if (!IsIconic(window) && GetActiveWindow() == nullptr) {
        hiddenWithMe_ = ShownOwnedWindows(window);
        ShowWindow(window, SW_SHOWMINNOACTIVE);
      }
      return 0;
    case WM_MENUSELECT:
      if (menu_) menu_->OnMenuSelect(wParam, lParam);
      return 0;
    case WM_INITMENUPOPUP:
      if (menu_) menu_->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MEASUREITEM:
      if (menu_ && wParam == 0 &&
          menu_->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
        return TRUE;
      break;
    case WM_DRAWITEM:
      if (menu_ && wParam == 0 &&
          menu_->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return TRUE;
      break;
    case WM_MENUCHAR:
      if (menu_) return menu_->OnMenuChar(wParam, lParam);
      break;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
