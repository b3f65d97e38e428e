#include <iostream>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "main/encode/EncodeTool.h"

#ifdef _WIN32
#include <windows.h>

namespace {
// Paths are UTF-8 inside the program; the wide command line keeps every
// character a Windows path can hold.
std::string ToUtf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string result(std::size_t(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}
}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  SetDeviceFormat(TDeviceFormat{});  // a true-colour (32-bit) display
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(ToUtf8(argv[i]));
  return RunEncodeTool(arguments, std::cerr);
}
#else
int main(int argc, char* argv[]) {
  SetDeviceFormat(TDeviceFormat{});  // a true-colour (32-bit) display
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunEncodeTool(arguments, std::cerr);
}
#endif
