#include "platform/win32/Win32Dialogs.h"

#include <shlobj.h>

#include <vector>

#include "platform/win32/Win32MessageBoxFit.h"
#include "platform/win32/Win32ModalLoop.h"
#include "platform/win32/Win32Text.h"

namespace {

// The other windows of the thread are disabled while a dialog is open: it is
// modal for the whole application.
class TDisabledThreadWindows {
 public:
  TDisabledThreadWindows() {
    EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(&windows_));
  }
  ~TDisabledThreadWindows() {
    for (HWND window : windows_) EnableWindow(window, TRUE);
  }
  TDisabledThreadWindows(const TDisabledThreadWindows&) = delete;
  TDisabledThreadWindows& operator=(const TDisabledThreadWindows&) = delete;

 private:
  static BOOL CALLBACK Disable(HWND window, LPARAM data) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
      reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
      EnableWindow(window, FALSE);
    }
    return TRUE;
  }
  std::vector<HWND> windows_;
};

int CALLBACK SelectOnStart(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

// Frees a shell item list on every path.
struct TItemList {
  PIDLIST_ABSOLUTE items = nullptr;
  ~TItemList() {
    if (items) CoTaskMemFree(items);
  }
};

// A dialog belongs to the active window when there is one, so it stays above
// a stay-on-top form (an owned window is always above its owner); else to
// the application's window.
HWND DialogOwner(HWND applicationWindow) {
  HWND active = GetActiveWindow();
  return active ? active : applicationWindow;
}

}  // namespace

int TWin32MessageBox::Show(const std::string& text, const std::string& caption, unsigned flags) {
  const HWND owner = DialogOwner(owner_);
  TDisabledThreadWindows disabled;
  TWin32ModalLoop modal;
  const std::wstring wideText = Utf8ToWide(text);
  TMessageBoxFitting fitting(wideText);
  return MessageBoxW(owner, wideText.c_str(), Utf8ToWide(caption).c_str(), flags);
}

std::optional<std::string> TWin32FolderBrowser::BrowseForFolder(const std::string& title,
                                                                const std::string& preselected) {
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::optional<std::string> chosen;
  {
    const std::wstring wideTitle = Utf8ToWide(title);
    const std::wstring widePreselected = Utf8ToWide(preselected);
    BROWSEINFOW browse{};
    browse.hwndOwner = DialogOwner(owner_);
    browse.lpszTitle = wideTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = SelectOnStart;
    browse.lParam = widePreselected.empty() ? 0 : reinterpret_cast<LPARAM>(widePreselected.c_str());
    TDisabledThreadWindows disabled;
    TWin32ModalLoop modal;
    TItemList list;
    list.items = SHBrowseForFolderW(&browse);
    if (list.items) {
      wchar_t path[MAX_PATH] = {};
      if (SHGetPathFromIDListW(list.items, path)) chosen = WideToUtf8(path);
    }
  }
  if (SUCCEEDED(initialised)) CoUninitialize();
  return chosen;
}
