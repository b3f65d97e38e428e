#include <gtest/gtest.h>

#include "RecordingWindows.h"
#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "platform/sim/SimDesktop.h"

namespace {

using Calls = std::vector<std::string>;

class StartUpTest : public ::testing::Test {
 protected:
  void WriteSettings(const std::string& general) {
    desktop.Files.WriteFile("C:\\Program Files\\Framlet\\Framlet.ini", "[General]\r\n" + general);
  }
  // The whole program; "loop" marks the message loop's first turn.
  Calls RunProgram() {
    desktop.Windows.Queue([this] { windows.Record("loop"); });
    RunFramlet(run, windows);
    return windows.Calls;
  }

  TSimDesktop desktop;
  TFramletRun run{desktop.Platform()};
  TRecordingWindows windows{run};
};

TEST_F(StartUpTest, LaterRunShowsBothWindowsOnTopBeforeTheLoop) {
  WriteSettings("FirstRun=0\r\nShowCursor=1\r\nSoundOn=1\r\n");
  EXPECT_EQ(RunProgram(),
            (Calls{"CreateMainForm", "CreateMagnifierForm", "HideForms", "RunDelayCountdown",
                   "TakeDesktopSnapshot", "PrepareCursorOverlay", "DrawCursorOverlay",
                   "MainStayOnTop", "ShowMainForm", "MagnifierStayOnTop", "MagnifierShown",
                   "PlaySnapshotSound", "MoveMagnifierToKeptTop", "loop", "DestroyForms"}));
  EXPECT_EQ(desktop.Windows.ApplicationTitle(), "Framlet");
}

TEST_F(StartUpTest, OptionsLeaveOutOverlaySoundAndMagnifier) {
  WriteSettings("FirstRun=0\r\nShowCursor=0\r\nSoundOn=0\r\n[Magnifier]\r\nVisible=0\r\n");
  EXPECT_EQ(RunProgram(),
            (Calls{"CreateMainForm", "CreateMagnifierForm", "HideForms", "RunDelayCountdown",
                   "TakeDesktopSnapshot", "PrepareCursorOverlay", "MainStayOnTop", "ShowMainForm",
                   "MagnifierStayOnTop", "MagnifierHidden", "MoveMagnifierToKeptTop", "loop",
                   "DestroyForms"}));
}

TEST_F(StartUpTest, FirstRunShowsTheMainWindowNormallyFromTheLoop) {
  // No settings file: the first run.
  EXPECT_EQ(RunProgram(),
            (Calls{"CreateMainForm", "CreateMagnifierForm", "HideForms", "RunDelayCountdown",
                   "TakeDesktopSnapshot", "PrepareCursorOverlay", "DrawCursorOverlay", "MainNormal",
                   "MagnifierStayOnTop", "MagnifierShown", "PlaySnapshotSound",
                   "MoveMagnifierToKeptTop", "ShowMainForm", "loop", "DestroyForms"}));
}

TEST_F(StartUpTest, RefusedLocaleStillRunsEveryStepAndTheLoopEndsAtOnce) {
  desktop.Locale.LanguageText = "0419";
  WriteSettings("FirstRun=0\r\n");
  desktop.Windows.Queue([this] { windows.Record("loop"); });
  RunFramlet(run, windows);
  const Calls& calls = windows.Calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loop"), 0);  // the loop ended at its first turn
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "CreateMainForm");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "TakeDesktopSnapshot"), calls.end());
  EXPECT_EQ(calls.back(), "DestroyForms");

  ASSERT_EQ(desktop.MessageBoxes.Shown().size(), 1u);
  const TSimMessageBox& box = desktop.MessageBoxes.Shown()[0];
  EXPECT_EQ(box.Caption, "Stopping");
  EXPECT_EQ(box.Text, "Framlet does not run with your locale setting.");
  EXPECT_EQ(box.Flags, 16u);  // error icon and OK
}

TEST_F(StartUpTest, AcceptedLocalesShowNothing) {
  for (const char* locale : {"0407", "0409", "040E", "101A", "", "zz"}) {
    SCOPED_TRACE(locale);
    TSimDesktop fresh;
    fresh.Locale.LanguageText = locale;
    TFramletRun freshRun(fresh.Platform());
    EXPECT_FALSE(freshRun.RunLocaleCheck());
    EXPECT_TRUE(fresh.MessageBoxes.Shown().empty());
    EXPECT_FALSE(fresh.Windows.Terminated());
  }
}

TEST_F(StartUpTest, RefusalIsRegisteredBeforeAnyWindowExists) {
  desktop.Locale.LanguageText = "041F";
  EXPECT_TRUE(run.RunLocaleCheck());
  EXPECT_TRUE(desktop.Windows.Terminated());
}

}  // namespace
