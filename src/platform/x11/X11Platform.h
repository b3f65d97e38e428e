#pragma once
// Every service of the X11 face in one object, handed to the program as
// a TPlatform. It connects to the X11 display when made.

#include "platform/Platform.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtTrackedMouse.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/x11/X11DisplayProtocol.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbCursor.h"
#include "platform/x11/XcbScreen.h"
#include "platform/x11/clipboard/X11Clipboard.h"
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

class TX11Platform {
 public:
  // Needs an X11 display (TXcbConnection::DisplayAvailable).
  explicit TX11Platform(const char* programName);
  TX11Platform(const TX11Platform&) = delete;
  TX11Platform& operator=(const TX11Platform&) = delete;

  TPlatform& Platform() { return platform_; }

  // Why no picture of the desktop can be made (its pixels cannot be read),
  // as a sentence without its first capital and full stop; empty when one can.
  std::string CaptureProblem() const { return screen_.CaptureProblem(); }
  // The problem in a message box, before anything is frozen.
  void ShowRefusal(const std::string& problem);

 private:
  TXcbConnection connection_;
  TXcbScreen screen_;
  TLinuxPathRules pathRules_;
  TEarlyStartWork earlyWork_;
  TX11DisplayProtocol protocol_;
  TQtWindowSystem windows_;
  TXcbMouse serverMouse_;
  TQtTrackedMouse mouse_;
  TXcbCursorSource cursor_;
  TX11Clipboard clipboard_;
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
