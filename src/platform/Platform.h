#pragma once
// The seam between the program and a desktop. Every service the program
// needs from the operating system is one small abstract class in this folder
// (screen and capture, cursor and mouse, clipboard, sound, registry,
// environment and locale, files, processes, dialogs, clock, windows and the
// event loop, path rules, and optionally a help viewer). The headers hold no
// native types: strings are UTF-8, paths follow the platform's rules
// (IPathRules), pixels are our TBitmap. Member names avoid the names that
// windows.h defines as macros (MessageBox, CopyFile, DeleteFile,
// TextOut...). A backend implements all of them: platform/win32 (the
// product), platform/x11 or platform/wayland (the native Linux program) or platform/sim (the
// simulated desktop of the tests). Only src/main and the tests pick a
// backend; everything else receives a TPlatform.

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"
#include "platform/Input.h"
#include "platform/PathRules.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/WindowSystem.h"

// References to one backend's services; the backend outlives it.
struct TPlatform {
  IScreen& Screen;
  IMouse& Mouse;
  ICursorSource& Cursor;
  IClipboard& Clipboard;
  ISound& Sound;
  IRegistry& Registry;
  IEnvironment& Environment;
  ILocale& Locale;
  IFileSystem& FileSystem;
  IProcesses& Processes;
  IMessageBox& MessageBox;
  IFolderBrowser& FolderBrowser;
  IClock& Clock;
  IWindowSystem& Windows;
  IPathRules& PathRules;
  // The desktop's own help viewer; null where help is a .chm file opened
  // through the registered command (Win32, the simulated desktop).
  IHelpViewer* HelpViewer = nullptr;
};
