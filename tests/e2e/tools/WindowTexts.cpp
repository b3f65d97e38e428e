// Prints the texts of every visible top-level window and of its child
// controls, one per line, so a scenario can read what a message box or a
// window says: "window<TAB>caption", then "  class<TAB>text" for each child.
// Carriage returns and line feeds inside a text are printed as "\r" / "\n".
// A tree view also prints its selected item with the items above it, as
// "  tree-selection<TAB>top\...\selected" (a folder browser's pre-selection).
#include <windows.h>

#include <commctrl.h>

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

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result);
  return LRESULT(result);
}

// The texts of a tree view's selected item and its parents, read through
// memory of the tree's process: the tree copies item texts only there.
std::string TreeSelectionOf(HWND tree) {
  DWORD processId = 0;
  GetWindowThreadProcessId(tree, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return "?";
  constexpr int TextLength = 512;
  const SIZE_T size = sizeof(TVITEMW) + TextLength * sizeof(wchar_t);
  auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  std::wstring path;
  if (remote) {
    auto item = HTREEITEM(Send(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    while (item) {
      TVITEMW request{};
      request.mask = TVIF_TEXT | TVIF_HANDLE;
      request.hItem = item;
      request.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
      request.cchTextMax = TextLength;
      wchar_t text[TextLength] = {};
      SIZE_T done = 0;
      if (!WriteProcessMemory(process, remote, &request, sizeof request, &done) ||
          !Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote)) ||
          !ReadProcessMemory(process, remote + sizeof(TVITEMW), text, sizeof text - sizeof(wchar_t), &done))
        break;
      path = path.empty() ? std::wstring(text) : std::wstring(text) + L"\\" + path;
      item = HTREEITEM(Send(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return Utf8(path);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  const std::string className = ClassOf(child);
  std::printf("  %s\t%s\n", className.c_str(), TextOf(child).c_str());
  if (className == "SysTreeView32") std::printf("  tree-selection\t%s\n", TreeSelectionOf(child).c_str());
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
