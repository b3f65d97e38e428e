#include "platform/linux/LinuxPlatform.h"

TLinuxPlatform::TLinuxPlatform(const char* programName)
    : screen_(connection_),
      earlyWork_(screen_, pathRules_),
      windows_(programName),
      serverMouse_(connection_),
      mouse_(serverMouse_),
      cursor_(connection_),
      locale_(environment_),
      platform_{screen_,     mouse_,        cursor_,         clipboard_, sound_,
                registry_,   environment_,  locale_,         fileSystem_, processes_,
                messageBox_, folderBrowser_, clock_,         windows_,    pathRules_} {
  platform_.HelpViewer = &helpViewer_;
}
