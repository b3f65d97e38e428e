#include "platform/win32/Win32Platform.h"

TWin32Platform::TWin32Platform(HINSTANCE instance)
    : windows_(instance),
      messageBox_(windows_.ApplicationWindow()),
      folderBrowser_(windows_.ApplicationWindow()),
      platform_{screen_,   mouse_,       cursor_,     clipboard_,  sound_,
                registry_, environment_, locale_,     fileSystem_, processes_,
                messageBox_, folderBrowser_, clock_, windows_, pathRules_} {}
