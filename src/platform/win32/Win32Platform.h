#pragma once
// Every service of the Win32 backend in one object, handed to the program as
// a TPlatform.

#include "platform/Platform.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Cursor.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Screen.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32WindowSystem.h"

class TWin32Platform {
 public:
  explicit TWin32Platform(HINSTANCE instance);
  TWin32Platform(const TWin32Platform&) = delete;
  TWin32Platform& operator=(const TWin32Platform&) = delete;

  TPlatform& Platform() { return platform_; }

 private:
  TWin32WindowSystem windows_;
  TWin32Screen screen_;
  TWin32Mouse mouse_;
  TWin32CursorSource cursor_;
  TWin32Clipboard clipboard_;
  TWin32Sound sound_;
  TWin32Registry registry_;
  TWin32Environment environment_;
  TWin32Locale locale_;
  TWin32FileSystem fileSystem_;
  TWin32Processes processes_;
  TWin32MessageBox messageBox_;
  TWin32FolderBrowser folderBrowser_;
  TWin32Clock clock_;
  TWindowsPathRules pathRules_;
  TPlatform platform_;
};
