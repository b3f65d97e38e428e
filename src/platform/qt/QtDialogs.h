#pragma once
// Message boxes and the folder browser on Qt, modal for the whole program.

#include "platform/Dialogs.h"

class TQtMessageBox : public IMessageBox {
 public:
  // Above the program's windows (also the stay-on-top frozen desktop),
  // owned by the active one when there is one; Ctrl+C copies its text.
  int Show(const std::string& text, const std::string& caption, unsigned flags) override;
};

class TQtFolderBrowser : public IFolderBrowser {
 public:
  // Qt's own folder dialog (no desktop portal: the answer must come back
  // to this program at once), folders only, starting in `preselected`.
  std::optional<std::string> BrowseForFolder(const std::string& title,
                                             const std::string& preselected) override;
};
