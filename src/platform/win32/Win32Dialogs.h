#pragma once
// The message box and the folder browser on Win32, owned by the
// application's window.

#include "platform/Dialogs.h"
#include "platform/win32/Win32.h"

class TWin32MessageBox : public IMessageBox {
 public:
  explicit TWin32MessageBox(HWND owner) : owner_(owner) {}
  int Show(const std::string& text, const std::string& caption, unsigned flags) override;

 private:
  HWND owner_;
};

class TWin32FolderBrowser : public IFolderBrowser {
 public:
  explicit TWin32FolderBrowser(HWND owner) : owner_(owner) {}
  std::optional<std::string> BrowseForFolder(const std::string& title,
                                             const std::string& preselected) override;

 private:
  HWND owner_;
};
