#include "platform/win32/SnapshotViewer.h"

#include "platform/win32/SnapshotWindow.h"
#include "platform/win32/Win32Screen.h"

int RunSnapshotViewer(HINSTANCE instance) {
  TWin32Screen screen;
  SetDeviceFormat(screen.DisplayFormat());
  const TRect bounds{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + screen.VirtualScreenWidth(),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + screen.VirtualScreenHeight()};
  TBitmap snapshot(bounds.Width(), bounds.Height(), TPixelFormat::pfDevice);
  if (!screen.CopyScreenRect(snapshot, 0, 0, bounds.Width(), bounds.Height(), bounds.Left,
                             bounds.Top)) {
    return 1;
  }
  TSnapshotWindow window(instance, snapshot, bounds, L"Framlet");
  if (!window.Created()) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return int(message.wParam);
}
