#pragma once
// The pixel density a window is shown at, and the system's metrics and fonts
// for it. Framlet.exe is per-monitor DPI aware: nothing it draws is scaled
// by the system, so whatever should grow with the density it scales itself.
// Where the system has no per-window density (before Windows 10), the
// screen's is used.

#include "platform/win32/Win32.h"

constexpr UINT kDefaultDpi = 96;

// Dots per inch of the monitor `window` is on (of the screen for null).
UINT DpiOfWindow(HWND window);
// GetSystemMetrics at `dpi`.
int SystemMetricForDpi(int index, UINT dpi);
// The fonts and sizes of menus, captions and message boxes at `dpi`.
NONCLIENTMETRICSW NonClientMetricsForDpi(UINT dpi);
// `value` pixels at 96 dpi, at `dpi`.
inline int ScaleForDpi(int value, UINT dpi) { return MulDiv(value, int(dpi), int(kDefaultDpi)); }
