#include "platform/win32/Win32Cursor.h"

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32.h"

namespace {

using GetCursorInfoFunction = BOOL(WINAPI*)(PCURSORINFO);

// The icon's two bitmaps, deleted on every path.
struct TIconBitmaps {
  ICONINFO info{};
  ~TIconBitmaps() {
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
};

}  // namespace

TPoint TWin32Mouse::CursorPos() const {
  POINT point{};
  GetCursorPos(&point);
  return TPoint{point.x, point.y};
}

bool TWin32CursorSource::QueryCursorInfo(TCursorInfo& info) {
  // Looked up at run time: older systems have no GetCursorInfo.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return false;
  auto getCursorInfo =
      reinterpret_cast<GetCursorInfoFunction>(reinterpret_cast<void*>(GetProcAddress(user32, "GetCursorInfo")));
  if (!getCursorInfo) return false;
  CURSORINFO native{};
  native.cbSize = sizeof native;
  if (!getCursorInfo(&native)) return false;
  info.cbSize = native.cbSize;
  info.flags = native.flags;
  info.hCursor = reinterpret_cast<std::uintptr_t>(native.hCursor);
  info.ptScreenPos = TPoint{native.ptScreenPos.x, native.ptScreenPos.y};
  return true;
}

bool TWin32CursorSource::CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) {
  HICON copy = CopyIcon(reinterpret_cast<HICON>(cursor));
  if (!copy) return false;
  TIconBitmaps bitmaps;
  const bool described = GetIconInfo(copy, &bitmaps.info) != FALSE;
  DestroyIcon(copy);
  if (!described) return false;
  image.fIcon = bitmaps.info.fIcon != FALSE;
  image.xHotspot = int(bitmaps.info.xHotspot);
  image.yHotspot = int(bitmaps.info.yHotspot);
  image.Color = TBitmap();
  if (!ReadGdiBitmap(bitmaps.info.hbmMask, TPixelFormat::pf1bit, image.Mask)) return false;
  if (bitmaps.info.hbmColor && !ReadGdiBitmap(bitmaps.info.hbmColor, TPixelFormat::pf32bit, image.Color))
    return false;
  return true;
}
