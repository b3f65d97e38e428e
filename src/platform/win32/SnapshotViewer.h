#pragma once
// The frozen-desktop viewer: captures the virtual desktop into a TBitmap at
// the display's depth and shows it full-screen until Esc.

#include "platform/win32/Win32.h"

// Runs the viewer's message loop; the exit code for WinMain.
int RunSnapshotViewer(HINSTANCE instance);
