#include "platform/x11/X11Platform.h"

#include <cctype>

#include "platform/Dialogs.h"

TX11Platform::TX11Platform(const char* programName)
    : screen_(connection_),
      earlyWork_(screen_, pathRules_),
      windows_(programName, protocol_),
      serverMouse_(connection_),
      mouse_(serverMouse_, windows_.DesktopMap()),
      cursor_(connection_),
      locale_(environment_),
      platform_{screen_,     mouse_,        cursor_,         clipboard_, sound_,
                registry_,   environment_,  locale_,         fileSystem_, processes_,
                messageBox_, folderBrowser_, clock_,         windows_,    pathRules_} {
  platform_.HelpViewer = &helpViewer_;
}

void TX11Platform::ShowRefusal(const std::string& problem) {
  std::string text = problem;
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  messageBox_.Show(text + ".", "Framlet", MessageBoxFlags::IconError | MessageBoxFlags::Ok);
}
