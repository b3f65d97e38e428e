// Entry point of Framlet.exe.
#include "platform/win32/Win32.h"

#include "platform/win32/SnapshotViewer.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return RunSnapshotViewer(instance); }
