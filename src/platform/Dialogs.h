#pragma once
// The system's modal dialogs, owned by the application window.

#include <optional>
#include <string>

// Message box flags and results with their Win32 values.
namespace MessageBoxFlags {
constexpr unsigned Ok = 0x00;
constexpr unsigned OkCancel = 0x01;
constexpr unsigned YesNo = 0x04;
constexpr unsigned IconError = 0x10;  // also the "stop" icon
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconWarning = 0x30;
constexpr unsigned IconInformation = 0x40;
}  // namespace MessageBoxFlags

namespace MessageBoxResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MessageBoxResult

class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // MessageBox owned by the application; blocks until the user closes it and
  // returns the button chosen (MessageBoxResult). Text and caption are UTF-8; a carriage return
  // starts a new line.
  virtual int Show(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

class IFolderBrowser {
 public:
  virtual ~IFolderBrowser() = default;
  // The folder browser over the whole shell namespace, file-system folders
  // only, with `title`; `preselected` is selected when not empty. The other
  // windows of the program are disabled while it is open. The chosen
  // folder's full path, or nullopt when the user cancels.
  virtual std::optional<std::string> BrowseForFolder(const std::string& title,
                                                     const std::string& preselected) = 0;
};
