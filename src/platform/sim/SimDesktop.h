#pragma once
// TSimDesktop: every platform service, simulated, for tests. A fresh object
// is a fresh machine: one 1024 x 768 monitor at 32 bits, drive C: under a
// temporary folder, an empty registry, environment and clipboard, locale
// 0409, and the virtual clock at 0. Only one should live at a time (it
// installs the device format and the file path mapping).

#include "platform/Platform.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDialogs.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimMouse.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/SimSound.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimWindowSystem.h"

class TSimDesktop {
 public:
  TSimDesktop();
  TSimDesktop(const TSimDesktop&) = delete;
  TSimDesktop& operator=(const TSimDesktop&) = delete;

  TSimClock Clock;
  TSimScreen Screen;
  TSimMouse Mouse;
  TSimClipboard Clipboard;
  TSimFileSystem Files;
  TSimSound Sound;
  TSimRegistry Registry;
  TSimEnvironment Environment;
  TSimLocale Locale;
  TSimProcesses Processes;
  TSimMessageBoxes MessageBoxes;
  TSimFolderBrowser FolderBrowser;
  TSimWindowSystem Windows;
  TWindowsPathRules PathRules;

  TPlatform& Platform() { return platform_; }

 private:
  TPlatform platform_;
};
