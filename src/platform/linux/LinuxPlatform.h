#pragma once
// Every service of the Linux backend in one object, handed to the program as
// a TPlatform. It connects to the X11 display when made.

#include "platform/Platform.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/QtDialogs.h"
#include "platform/linux/QtTrackedMouse.h"
#include "platform/linux/QtWindowSystem.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbCursor.h"
#include "platform/linux/XcbScreen.h"
#include "platform/linux/services/LinuxClipboard.h"
#include "platform/linux/services/LinuxHelpViewer.h"
#include "platform/linux/services/LinuxSound.h"

// Work that needs no toolkit, begun before Qt starts (the longest step of a
// start) so that it runs meanwhile: the capture of the whole screen made
// ready, the user's pictures folder looked up.
struct TEarlyStartWork {
  TEarlyStartWork(TXcbScreen& screen, TLinuxPathRules& pathRules) {
    screen.PrepareCapture();
    pathRules.LookUpAhead();
  }
};

class TLinuxPlatform {
 public:
  // Needs an X11 display (TXcbConnection::DisplayAvailable).
  explicit TLinuxPlatform(const char* programName);
  TLinuxPlatform(const TLinuxPlatform&) = delete;
  TLinuxPlatform& operator=(const TLinuxPlatform&) = delete;

  TPlatform& Platform() { return platform_; }

 private:
  TXcbConnection connection_;
  TXcbScreen screen_;
  TLinuxPathRules pathRules_;
  TEarlyStartWork earlyWork_;
  TQtWindowSystem windows_;
  TXcbMouse serverMouse_;
  TQtTrackedMouse mouse_;
  TXcbCursorSource cursor_;
  TLinuxClipboard clipboard_;
  TLinuxSound sound_;
  TLinuxRegistry registry_;
  TLinuxEnvironment environment_;
  TLinuxLocale locale_;
  TPosixFileSystem fileSystem_;
  TLinuxProcesses processes_;
  TQtMessageBox messageBox_;
  TQtFolderBrowser folderBrowser_;
  TLinuxClock clock_;
  TLinuxHelpViewer helpViewer_;
  TPlatform platform_;
};
