#include <iostream>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "main/encode/EncodeTool.h"
#include "platform/HostFileSystem.h"

#ifdef _WIN32
#include "platform/win32/Win32Text.h"

int wmain(int argc, wchar_t* argv[]) {
  SetDeviceFormat(TDeviceFormat{});  // a true-colour (32-bit) display
  // The wide command line keeps every character a Windows path can hold.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(WideToUtf8(argv[i]));
  return RunEncodeTool(arguments, HostFileSystem(), std::cerr);
}
#else
int main(int argc, char* argv[]) {
  SetDeviceFormat(TDeviceFormat{});  // a true-colour (32-bit) display
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunEncodeTool(arguments, HostFileSystem(), std::cerr);
}
#endif
