// Clipboard, sounds, registry, environment, locale, processes, dialogs and
// the blocking wait: each as the program relies on it.

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"

namespace {

TEST(SimClipboard, HeldClipboardRefusesToOpenThenTakesTheBitmap) {
  TSimDesktop sim;
  IClipboard& clipboard = sim.Platform().Clipboard;
  sim.Clipboard.HoldByOtherProgram(2);
  EXPECT_FALSE(clipboard.Open());
  EXPECT_FALSE(clipboard.Open());
  ASSERT_TRUE(clipboard.Open());
  TBitmap region(3, 2, TPixelFormat::pf24bit);
  region.SetPixel(2, 1, RGB(9, 8, 7));
  EXPECT_TRUE(clipboard.SetBitmap(region));
  clipboard.Close();
  EXPECT_FALSE(sim.Clipboard.IsOpen());
  const std::optional<TBitmap> pasted = clipboard.GetBitmap();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->Width(), 3);
  EXPECT_EQ(pasted->Pixel(2, 1), RGB(9, 8, 7));
  EXPECT_EQ(sim.Clipboard.OpenAttempts(), 3);
}

TEST(SimClipboard, SettingDataNeedsTheClipboardOpen) {
  TSimDesktop sim;
  EXPECT_FALSE(sim.Clipboard.SetBitmap(TBitmap(1, 1)));
  ASSERT_TRUE(sim.Clipboard.Open());
  EXPECT_FALSE(sim.Clipboard.Open());  // not twice
  sim.Clipboard.FailSetData = true;
  EXPECT_FALSE(sim.Clipboard.SetBitmap(TBitmap(1, 1)));
  EXPECT_FALSE(sim.Clipboard.GetBitmap());
}

TEST(SimSound, BeepsAndSoundsAreRecordedAtTheirTimesAndTakeTheirLength) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\Program Files\\Framlet\\Click.wav", "RIFF");
  sim.Sound.SetSoundLength("c:\\program files\\framlet\\click.WAV", 250);
  ISound& sound = sim.Platform().Sound;
  sound.Beep(1000, 100);
  EXPECT_TRUE(sound.PlaySoundFile("C:\\Program Files\\Framlet\\Click.wav"));
  EXPECT_FALSE(sound.PlaySoundFile("C:\\Program Files\\Framlet\\Missing.wav"));
  sound.Beep(1200, 200);
  const std::vector<TSimBeep> expected = {{1000, 100, 0}, {1200, 200, 350}};
  EXPECT_EQ(sim.Sound.Beeps(), expected);
  ASSERT_EQ(sim.Sound.Sounds().size(), 2u);
  EXPECT_DOUBLE_EQ(sim.Sound.Sounds()[0].AtMs, 100);
  EXPECT_TRUE(sim.Sound.Sounds()[0].Played);
  EXPECT_FALSE(sim.Sound.Sounds()[1].Played);
  EXPECT_DOUBLE_EQ(sim.Clock.NowMs(), 550);
}

TEST(SimClock, WaitableTimerWaitsTheDueTimeWithinTheTimeout) {
  struct Case {
    std::int64_t dueTime;
    std::uint32_t timeout;
    double waitedMs;
  } cases[] = {
      {-5000, 65535, 0.5},           // half a millisecond
      {-10000 * 999LL, 65535, 999},  // a countdown second
      {-10000 * 70000LL, 65535, 65535},
      {0, 65535, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dueTime);
    TSimDesktop sim;
    EXPECT_TRUE(sim.Platform().Clock.WaitOnWaitableTimer(c.dueTime, c.timeout));
    EXPECT_DOUBLE_EQ(sim.Clock.NowMs(), c.waitedMs);
    ASSERT_EQ(sim.Clock.Waits().size(), 1u);
    EXPECT_DOUBLE_EQ(sim.Clock.Waits()[0].WaitedMs, c.waitedMs);
  }
}

TEST(SimClock, FailingTimerWaitsNothing) {
  TSimDesktop sim;
  sim.Clock.FailTimers = true;
  EXPECT_FALSE(sim.Clock.WaitOnWaitableTimer(-10000, 65535));
  EXPECT_EQ(sim.Clock.NowMicros(), 0);
}

TEST(SimClock, WaitRunsNoTimers) {
  TSimDesktop sim;
  int ticks = 0;
  sim.Windows.SetTimer(10, [&] { ++ticks; });
  sim.Clock.WaitOnWaitableTimer(-10000 * 100LL, 65535);
  EXPECT_EQ(ticks, 0);
  sim.Windows.ProcessMessages();  // one WM_TIMER, however late
  EXPECT_EQ(ticks, 1);
}

TEST(SimRegistry, KeysMatchRegardlessOfCaseAndLeadingBackslash) {
  TSimDesktop sim;
  sim.Registry.SetString(TRegistryRoot::LocalMachine, "SOFTWARE\\Classes\\.chm", "", "chm.file");
  sim.Registry.SetNonString(TRegistryRoot::LocalMachine, "SOFTWARE\\Classes\\.chm", "Flags");
  IRegistry& registry = sim.Platform().Registry;
  EXPECT_EQ(registry.ReadString(TRegistryRoot::LocalMachine, "\\software\\classes\\.CHM", ""), "chm.file");
  EXPECT_TRUE(registry.KeyExists(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes"));
  EXPECT_FALSE(registry.KeyExists(TRegistryRoot::CurrentUser, "\\SOFTWARE\\Classes\\.chm"));
  EXPECT_FALSE(registry.ReadString(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes\\.chm", "Flags"));
  EXPECT_FALSE(registry.ReadString(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes\\.chm", "Missing"));
  sim.Registry.DeleteKey(TRegistryRoot::LocalMachine, "SOFTWARE\\Classes");
  EXPECT_FALSE(registry.KeyExists(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes\\.chm"));
}

TEST(SimEnvironment, VariablesIgnoreCaseAndUndefinedIsNotEmpty) {
  TSimDesktop sim;
  sim.Environment.Set("HOMEDRIVE", "D:");
  sim.Environment.Set("Empty", "");
  IEnvironment& environment = sim.Platform().Environment;
  EXPECT_EQ(environment.GetVariable("homedrive"), "D:");
  EXPECT_EQ(environment.GetVariable("EMPTY"), "");
  EXPECT_FALSE(environment.GetVariable("APPDATA"));
  EXPECT_EQ(sim.Platform().Locale.UserDefaultLanguageText(), "0409");
  sim.Locale.LanguageText = "0419";
  EXPECT_EQ(sim.Platform().Locale.UserDefaultLanguageText(), "0419");
}

TEST(SimDialogs, MessageBoxesAreRecordedAndAnsweredInOrder) {
  TSimDesktop sim;
  sim.MessageBoxes.QueueAnswer(MessageBoxResult::No);
  IMessageBox& boxes = sim.Platform().MessageBox;
  EXPECT_EQ(boxes.Show("Really?", "Question", MessageBoxFlags::YesNo), MessageBoxResult::No);
  EXPECT_EQ(boxes.Show("C:\\x\\\rcould not be created.", " Error", MessageBoxFlags::IconError), MessageBoxResult::Ok);
  EXPECT_EQ(boxes.Show("Again?", "Question", MessageBoxFlags::YesNo), MessageBoxResult::Yes);
  ASSERT_EQ(sim.MessageBoxes.Shown().size(), 3u);
  EXPECT_EQ(sim.MessageBoxes.Shown()[1].Caption, " Error");
  EXPECT_EQ(sim.MessageBoxes.Shown()[1].Flags, 16u);
}

TEST(SimDialogs, FolderBrowserCancelsUnlessAnswered) {
  TSimDesktop sim;
  sim.FolderBrowser.QueueAnswer(std::string("D:\\Pictures"));
  IFolderBrowser& browser = sim.Platform().FolderBrowser;
  EXPECT_EQ(browser.BrowseForFolder("Title", "C:\\"), "D:\\Pictures");
  EXPECT_FALSE(browser.BrowseForFolder("Title", ""));
  ASSERT_EQ(sim.FolderBrowser.Requests().size(), 2u);
  EXPECT_EQ(sim.FolderBrowser.Requests()[0].Preselected, "C:\\");
  EXPECT_EQ(sim.FolderBrowser.Requests()[1].Preselected, "");
}

TEST(SimProcesses, StartedCommandLinesAreRecorded) {
  TSimDesktop sim;
  EXPECT_TRUE(sim.Platform().Processes.StartProcess("\"C:\\windows\\hh.exe\" \"C:\\x\\English.CHM\""));
  sim.Processes.FailStart = true;
  EXPECT_FALSE(sim.Platform().Processes.StartProcess("nothing"));
  ASSERT_EQ(sim.Processes.Started().size(), 2u);
  EXPECT_EQ(sim.Processes.Started()[0].CommandLine, "\"C:\\windows\\hh.exe\" \"C:\\x\\English.CHM\"");
}

}  // namespace
