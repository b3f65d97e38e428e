#include <iostream>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "main/encode/EncodeTool.h"
#include "platform/HostFileSystem.h"

int main(int argc, char* argv[]) {
  SetDeviceFormat(TDeviceFormat{});  // a true-colour (32-bit) display
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunEncodeTool(arguments, HostFileSystem(), std::cerr);
}
