// Entry point of Framlet.exe: the program on the Win32 backend.
#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"
#include "surface/FramletWindows.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    TWin32Platform win32(instance);
    TFramletRun run(win32.Platform());
    TFramletWindows windows(run);
    RunFramlet(run, windows);
    return 0;
  } catch (const std::exception& error) {
    // Only what escapes every handler arrives here: show it, then end.
    MessageBoxW(nullptr, Utf8ToWide(error.what()).c_str(), L"Framlet", MB_ICONERROR | MB_OK);
    return 1;
  }
}
