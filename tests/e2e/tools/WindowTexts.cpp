// Prints the texts of every visible top-level window and of its child
// controls, one per line, so a scenario can read what a message box or a
// window says: "window<TAB>caption", then "  class<TAB>text" for each child.
// Carriage returns and line feeds inside a text are printed as "\r" / "\n".
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(std::size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr, nullptr);
  return result;
}

std::string Escaped(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\r') result += "\\r";
    else if (c == '\n') result += "\\n";
    else result += c;
  }
  return result;
}

std::string TextOf(HWND window) {
  wchar_t buffer[4096] = {};
  // WM_GETTEXT also reads the controls of other processes.
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return Escaped(Utf8(buffer));
}

std::string ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return Utf8(buffer);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  std::printf("  %s\t%s\n", ClassOf(child).c_str(), TextOf(child).c_str());
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  std::printf("window\t%s\n", TextOf(window).c_str());
  EnumChildWindows(window, PrintChild, 0);
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(PrintWindow, 0);
  std::fflush(stdout);
  return 0;
}
