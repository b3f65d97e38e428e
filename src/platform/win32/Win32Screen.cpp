#include "platform/win32/Win32Screen.h"

#include "platform/win32/Win32.h"

#include <cstring>

#include "platform/win32/DibHeader.h"

namespace {

BOOL CALLBACK AddMonitorRect(HMONITOR, HDC, LPRECT rect, LPARAM data) {
  auto* rects = reinterpret_cast<std::vector<TRect>*>(data);
  rects->push_back(TRect{rect->left, rect->top, rect->right, rect->bottom});
  return TRUE;
}

// The desktop window's device context, released on every path.
class TDesktopDC {
 public:
  TDesktopDC() : window_(GetDesktopWindow()), dc_(GetDC(window_)) {}
  ~TDesktopDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  TDesktopDC(const TDesktopDC&) = delete;
  TDesktopDC& operator=(const TDesktopDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

std::vector<TRect> TWin32Screen::MonitorRects() const {
  std::vector<TRect> rects;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorRect, reinterpret_cast<LPARAM>(&rects));
  if (rects.empty()) {
    rects.push_back(TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  return rects;
}

int TWin32Screen::VirtualScreenWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }
int TWin32Screen::VirtualScreenHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }
int TWin32Screen::IconWidth() const { return GetSystemMetrics(SM_CXICON); }
int TWin32Screen::IconHeight() const { return GetSystemMetrics(SM_CYICON); }

TDeviceFormat TWin32Screen::DisplayFormat() const {
  TDeviceFormat format;
  TDesktopDC desktop;
  if (!desktop.Get()) return format;
  format.BitsPerPixel =
      GetDeviceCaps(desktop.Get(), BITSPIXEL) * GetDeviceCaps(desktop.Get(), PLANES);
  if (format.BitsPerPixel <= 8 && (GetDeviceCaps(desktop.Get(), RASTERCAPS) & RC_PALETTE)) {
    PALETTEENTRY entries[256];
    const UINT count =
        GetSystemPaletteEntries(desktop.Get(), 0, 1u << format.BitsPerPixel, entries);
    for (UINT i = 0; i < count; ++i) {
      format.Palette.push_back(
          TRGBQuad{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
    }
  }
  return format;
}

bool TWin32Screen::CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height,
                                  int screenX, int screenY) {
  if (target.Empty() || width <= 0 || height <= 0) return true;
  TDesktopDC desktop;
  if (!desktop.Get()) return false;
  // GDI blits into a new (zeroed) section laid out like the target, which
  // then becomes the target's memory: the pixels are never copied out of it.
  // The target's own pixels go in first unless the copy covers all of them.
  TGdiSection section(desktop.Get(), target);
  if (!section.Valid()) return false;
  const bool coversTarget = destX <= 0 && destY <= 0 && destX + width >= target.Width() &&
                            destY + height >= target.Height();
  if (!coversTarget) std::memcpy(section.Bits(), target.Bits(), target.ImageSize());
  if (!BitBlt(section.DC(), destX, destY, width, height, desktop.Get(), screenX, screenY,
              SRCCOPY)) {
    return false;
  }
  target.AdoptPixels(section.TakePixels());
  return true;
}
