#pragma once
// Every service of the Wayland face in one object, handed to the program as
// a TPlatform. It connects to the compositor when made and starts the
// capture of the whole desktop at once, so it runs while Qt starts.

#include <string>

#include "platform/Platform.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/services/LinuxHelpViewer.h"
#include "platform/linux/services/LinuxSound.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtTrackedMouse.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandCursor.h"
#include "platform/wayland/WaylandDisplayProtocol.h"
#include "platform/wayland/WaylandScreen.h"
#include "platform/wayland/WaylandToolkitClipboard.h"
#include "platform/wayland/clipboard/WaylandClipboard.h"

// Work that needs no toolkit, begun before Qt starts: the capture of every
// output, the user's pictures folder looked up.
struct TWaylandEarlyWork {
  TWaylandEarlyWork(TWaylandScreen& screen, TLinuxPathRules& pathRules) {
    if (screen.CaptureRefusal().empty()) screen.StartCapture();
    pathRules.LookUpAhead();
  }
};

class TWaylandPlatform {
 public:
  // Needs a compositor that answers (TWaylandConnection::DisplayAnswers).
  explicit TWaylandPlatform(const char* programName);
  TWaylandPlatform(const TWaylandPlatform&) = delete;
  TWaylandPlatform& operator=(const TWaylandPlatform&) = delete;

  // Waits for the capture: empty when every output is in the snapshot, else
  // what is missing or what failed, in a sentence.
  std::string CaptureProblem();
  // After a CaptureProblem: the user refused the desktop's screenshot
  // permission (or closed its dialog).
  bool CaptureDeclined() const { return screen_.CaptureDeclined(); }
  // `text` in a message box, for a user who started the program from a
  // menu and sees no terminal.
  void ShowRefusal(const std::string& text);

  TPlatform& Platform() { return platform_; }

  // After the program's windows are gone: the compositor gets the time to
  // take a picture the program put on Qt's clipboard and it has not read
  // (TWaylandToolkitClipboard::WaitUntilTaken); nothing where a keeper holds it.
  void FinishClipboard();
  // Ends the process once the program is through (files and settings
  // written, the clipboard the keeper's or the compositor's), without Qt's
  // teardown: Qt 6.4's Wayland plugin can wait there for good, its event
  // thread in wl_display_read_events for a read that never comes (seen on
  // a busy machine after a refusal's message box).
  [[noreturn]] void EndProcess(int status) { windows_.EndProcess(status); }

 private:
  // An output that goes while the desktop is frozen ends the program: its
  // part of the picture has nowhere to be shown.
  void EndWhenAnOutputGoes();

  TWaylandConnection connection_;
  TWaylandScreen screen_;
  TLinuxPathRules pathRules_;
  TWaylandEarlyWork earlyWork_;
  TWaylandDisplayProtocol protocol_;
  TQtWindowSystem windows_;
  TQtTrackedMouse mouse_;
  TWaylandCursorSource cursor_;
  // A keeper of ours owns the selection where the compositor offers
  // data-control (wlroots, KWin); elsewhere Qt's own selection serves.
  TWaylandClipboard keeperClipboard_;
  TWaylandToolkitClipboard toolkitClipboard_;
  IClipboard& clipboard_;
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
