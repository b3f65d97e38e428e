// Selecting on the frozen desktop: the band, the popup point, the hint
// panel beside the menu, the grab hint, and the ways a run ends.

#include <gtest/gtest.h>

#include "FramletRig.h"
#include "ReadBack.h"

namespace {

using rig::TFramletRig;

TEST(SelectionRun, DragsGiveTheBandAndOnlyRealRegionsAreDelivered) {
  struct Case {
    const char* Name;
    TPoint From, To;  // image coordinates
    TShiftState Modifiers;
    TRect Band;
    bool Delivered;
  };
  const Case cases[] = {
      {"up and left", {100, 100}, {40, 60}, {}, Rect(40, 60, 101, 101), true},
      {"zero-move click", {100, 100}, {100, 100}, {}, Rect(100, 100, 99, 99), false},
      {"2 x 1 is too small", {10, 10}, {11, 10}, {}, Rect(10, 10, 12, 11), false},
      {"Ctrl held starts no selection",
       {100, 100},
       {140, 160},
       {TShiftStateFlag::ssCtrl},
       Rect(0, 0, 0, 0),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.Start();
    r.Drag(TFramletRig::Screen(c.From.X, c.From.Y), TFramletRig::Screen(c.To.X, c.To.Y),
           c.Modifiers);
    EXPECT_EQ(r.Main().LastRect, c.Band);
    EXPECT_FALSE(r.Main().Selecting());
    EXPECT_EQ(r.Desktop.Clipboard.GetBitmap().has_value(), c.Delivered);
    EXPECT_EQ(r.Desktop.Files.FileExists(std::string(rig::PictureFolder) + "0001.bmp"),
              c.Delivered);
    // Too small: not even the grab hint.
    EXPECT_EQ(r.Main().TimerActivateHint->Enabled(), c.Delivered);
    if (c.Delivered) {
      const TReadImage bmp =
          ReadBmp(r.Desktop.Files.HostPath(std::string(rig::PictureFolder) + "0001.bmp"));
      EXPECT_EQ(bmp.Width, c.Band.Width());
      EXPECT_EQ(bmp.Height, c.Band.Height());
    }
  }
}

TEST(SelectionRun, DragMovesTheBandWithoutLeavingTraces) {
  TFramletRig r;
  r.Start();
  const TBitmap before = r.Main().DesktopSnapshot();
  r.Input().MouseDown(TMouseButton::mbLeft, TFramletRig::Screen(200, 200));
  for (int step = 1; step <= 8; ++step)
    r.Input().MouseMove(TFramletRig::Screen(200 + 9 * step, 200 - 5 * step));
  EXPECT_TRUE(r.Main().Selecting());
  EXPECT_EQ(r.Main().LastRect, Rect(200, 160, 273, 201));
  // The band is in the picture while dragging...
  EXPECT_NE(r.Main().DesktopSnapshot().Pixel(200, 200), before.Pixel(200, 200));
  r.Input().MouseUp(TMouseButton::mbLeft, TFramletRig::Screen(272, 160));
  // ...and gone afterwards, every pixel as it was.
  const TBitmap& after = r.Main().DesktopSnapshot();
  EXPECT_TRUE(std::equal(after.Bits(), after.Bits() + after.ImageSize(), before.Bits()));
}

TEST(SelectionRun, AReleaseAfterAPressThatStartedNoSelectionLeavesNoBandBehind) {
  TFramletRig r;
  r.Start();
  r.Drag(TFramletRig::Screen(100, 100), TFramletRig::Screen(150, 140));
  const TBitmap clean = r.Main().DesktopSnapshot();
  // Ctrl+click: no new selection; the release must not draw the old band.
  r.Input().Click(TMouseButton::mbLeft, TFramletRig::Screen(300, 300), {TShiftStateFlag::ssCtrl});
  const TBitmap& after = r.Main().DesktopSnapshot();
  EXPECT_TRUE(std::equal(after.Bits(), after.Bits() + after.ImageSize(), clean.Bits()));
  // Whatever the release delivered holds no dotted frame either.
  const std::optional<TBitmap> clip = r.Desktop.Clipboard.GetBitmap();
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->Pixel(0, 0), clean.Pixel(100, 100));
}

TEST(SelectionRun, AfterAGrabOnlyABandOfTheNextDragIsDelivered) {
  using F = TShiftStateFlag;
  const TShiftState ctrl{F::ssCtrl}, shift{F::ssShift};
  struct Case {
    const char* Name;
    void (*Act)(TFramletRig&, TShiftState);
    TShiftState Modifiers;
    bool Delivered;
  };
  const auto drag = [](TFramletRig& r, TShiftState m) {
    r.Drag(TFramletRig::Screen(300, 300), TFramletRig::Screen(380, 350), m);
  };
  const auto click = [](TFramletRig& r, TShiftState m) {
    r.Input().Click(TMouseButton::mbLeft, TFramletRig::Screen(300, 300), m);
  };
  const Case cases[] = {
      {"Ctrl-drag", drag, ctrl, false},
      {"Shift-drag", drag, shift, false},
      {"Ctrl-click", click, ctrl, false},
      {"click without moving", click, {}, false},
      {"Ctrl-press, Ctrl let go while dragging",
       [](TFramletRig& r, TShiftState m) {
         r.Input().MouseDown(TMouseButton::mbLeft, TFramletRig::Screen(300, 300), m);
         r.Input().MouseMove(TFramletRig::Screen(340, 330));
         r.Input().MouseMove(TFramletRig::Screen(380, 350));
         r.Input().MouseUp(TMouseButton::mbLeft, TFramletRig::Screen(380, 350));
       },
       ctrl, false},
      {"plain drag, released with Ctrl held",
       [](TFramletRig& r, TShiftState m) {
         r.Input().MouseDown(TMouseButton::mbLeft, TFramletRig::Screen(300, 300));
         r.Input().MouseMove(TFramletRig::Screen(380, 350));
         r.Input().MouseUp(TMouseButton::mbLeft, TFramletRig::Screen(380, 350), m);
       },
       ctrl, true},
      {"plain drag", drag, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.Start();
    r.Drag(TFramletRig::Screen(100, 100), TFramletRig::Screen(150, 140));
    ASSERT_TRUE(r.Desktop.Files.FileExists(std::string(rig::PictureFolder) + "0001.png"));
    const TBitmap clean = r.Main().DesktopSnapshot();
    r.Desktop.Clipboard.PutOtherData();
    c.Act(r, c.Modifiers);
    for (const char* extension : {".bmp", ".gif", ".jpg", ".png"})
      EXPECT_EQ(r.Desktop.Files.FileExists(std::string(rig::PictureFolder) + "0002" + extension),
                c.Delivered)
          << extension;
    const std::optional<TBitmap> clip = r.Desktop.Clipboard.GetBitmap();
    ASSERT_EQ(clip.has_value(), c.Delivered);
    if (c.Delivered) {
      EXPECT_EQ(clip->Width(), 81);
      EXPECT_EQ(clip->Height(), 51);
      EXPECT_EQ(clip->Pixel(0, 0), clean.Pixel(300, 300));
    }
    // No dotted frame stays in the frozen desktop.
    const TBitmap& after = r.Main().DesktopSnapshot();
    EXPECT_TRUE(std::equal(after.Bits(), after.Bits() + after.ImageSize(), clean.Bits()));
  }
}

TEST(SelectionRun, RightClickKeepsThePopupPointOnTheScreenInBothLanguages) {
  struct Case {
    const char* Name;
    const char* Language;
    TPoint Click;     // image coordinates
    TPoint Expected;  // image coordinates of PressScreenX, PressScreenY
  };
  const Case cases[] = {
      {"left edge, English", "0", {50, 100}, {94, 100}},
      {"left edge, German", "1", {50, 100}, {128, 100}},
      {"right edge, English", "0", {1430, 100}, {1440 - 94, 100}},
      {"near the bottom the menu opens upwards", "0", {700, 500}, {700, 500 - 313}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.General["Language"] = c.Language;
    r.Start();
    r.RightClick(TFramletRig::Screen(c.Click.X, c.Click.Y));
    EXPECT_EQ(r.Main().PressScreenX() - r.Run->VirtualScreenRect.Left, c.Expected.X);
    EXPECT_EQ(r.Main().PressScreenY() - r.Run->VirtualScreenRect.Top, c.Expected.Y);
    EXPECT_TRUE(r.Input().MenuOpen());
  }
}

TEST(SelectionRun, HintPanelShowsTheFolderBesideTheMenuItem) {
  struct Case {
    const char* Name;
    std::string Folder;
    bool RightOfMenu;
  };
  const Case cases[] = {
      {"short path: right of the menu", "C:\\Grabs\\", true},
      {"long path: left of the menu", "C:\\" + std::string(150, 'a') + "\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.Desktop.Files.ForceDirectories(c.Folder);
    r.General["PictureFilePath"] = c.Folder;
    r.Start();
    r.RightClick(TFramletRig::Screen(700, 100));
    ASSERT_TRUE(r.Input().HighlightMenuItem({"Picture file path"}));
    TPanel& panel = *r.Main().PanelHint;
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Caption(), " " + c.Folder + "  ");
    const int width = r.Main().Canvas().TextWidth(panel.Caption());
    EXPECT_EQ(panel.Width(), width);
    EXPECT_EQ(panel.Left(), c.RightOfMenu ? 700 + 94 + 4 : 700 - 94 - 4 - width);
    EXPECT_EQ(panel.Top(), 100 + 117);
    ASSERT_TRUE(r.Input().HighlightMenuItem({"Help"}));
    EXPECT_FALSE(panel.Visible());
  }
}

// The magnifier floats above the main window: a panel under it is hidden.
TEST(SelectionRun, HintPanelGoesToTheSideAwayFromTheMagnifier) {
  TFramletRig r;
  r.Start();
  const TRect screenBounds = r.Magnifier().BoundsRect();  // at screen (500, 300)
  const TRect magnifier = Rect(screenBounds.Left + 640, screenBounds.Top,
                               screenBounds.Right + 640, screenBounds.Bottom);
  // The menu's right edge stands just left of the magnifier.
  r.RightClick(TFramletRig::Screen(magnifier.Left - 100, 200));
  ASSERT_TRUE(r.Input().HighlightMenuItem({"Picture file path"}));
  const TPanel& panel = *r.Main().PanelHint;
  EXPECT_TRUE(panel.Visible());
  EXPECT_EQ(panel.Left(), magnifier.Left - 100 - 94 - 4 - panel.Width());
  EXPECT_EQ(panel.Top(), 200 + 117);
  const TRect shown = panel.BoundsRect();
  EXPECT_TRUE(shown.Right <= magnifier.Left || shown.Bottom <= magnifier.Top ||
              shown.Top >= magnifier.Bottom);

  // With the magnifier hidden the panel stands in its usual place again.
  r.Input().CancelMenu();
  r.Magnifier().Hide();
  r.RightClick(TFramletRig::Screen(magnifier.Left - 100, 200));
  ASSERT_TRUE(r.Input().HighlightMenuItem({"Picture file path"}));
  EXPECT_EQ(panel.Left(), magnifier.Left - 100 + 94 + 4);
}

// The magnifier's key summary coming and going before the first menu (whose
// folder item has no hint until then) leaves no empty panel on the desktop.
TEST(SelectionRun, HintPanelStaysHiddenWhenTheHintEmpties) {
  TFramletRig r;
  r.Start();
  r.Run->Application.SetHint("Keys of the magnifier");
  r.Run->Application.SetHint("");
  EXPECT_FALSE(r.Main().PanelHint->Visible());
}

// Menus are as wide as their texts in the system's menu font: where the
// platform tells where the menu stands, the panel goes beside that, also
// with a monitor left of the primary and in German.
TEST(SelectionRun, HintPanelStandsBesideTheMenuThePlatformLaidOut) {
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    TFramletRig r;
    r.General["Language"] = language;
    r.Start();
    r.Input().MenuSize = {300, 280};
    r.RightClick(TFramletRig::Screen(700, 500));
    ASSERT_TRUE(r.Input().HighlightMenuItem({language[0] == '0' ? "Picture file path" : "Bilddatei-Pfad"}));
    const TPanel& panel = *r.Main().PanelHint;
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Left(), 700 + 150 + 4);
    EXPECT_EQ(panel.Top(), 500 + 117);
  }
}

// Where the platform also tells where its items stand (rows of its own
// height), the panel stands level with the folder item, centred on its row,
// also on the side away from the magnifier.
TEST(SelectionRun, HintPanelStandsLevelWithTheFolderItemThePlatformLaidOut) {
  for (const bool besideMagnifier : {false, true}) {
    SCOPED_TRACE(besideMagnifier ? "left of the menu, the magnifier right" : "right of the menu");
    TFramletRig r;
    r.Start();
    if (!besideMagnifier) r.Magnifier().Hide();
    // The magnifier stands at client x 1140 (screen 500), rows 300 on: a
    // menu whose right edge is 10 pixels left of it sends the panel left.
    const int x = besideMagnifier ? r.Magnifier().BoundsRect().Left + 640 - 160 : 700;
    r.Input().MenuSize = {300, 374};
    r.Input().MenuItemHeight = 22;
    r.RightClick(TFramletRig::Screen(x, 300));
    ASSERT_TRUE(r.Input().HighlightMenuItem({"Picture file path"}));
    const std::vector<TMenuEntry>& entries = r.Input().OpenMenu().Items;
    int row = 0;
    const int folderId = r.Main().PopupMenuPictureFilePath->Id();
    while (row < int(entries.size()) && entries[row].Id != folderId) ++row;
    ASSERT_LT(row, int(entries.size()));
    const TPanel& panel = *r.Main().PanelHint;
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Top(), 300 + row * 22 + (22 - panel.Height()) / 2);
    EXPECT_EQ(panel.Left(), besideMagnifier ? x - 150 - 4 - panel.Width() : x + 150 + 4);
  }
}

TEST(SelectionRun, GrabHintPopsUpAtTheMouseAndGoesWhenItLeavesTheSquare) {
  TFramletRig r;
  r.Start();
  r.Drag(TFramletRig::Screen(100, 100), TFramletRig::Screen(140, 130));
  r.Input().AdvanceTime(20);
  EXPECT_TRUE(r.Input().HintVisible());
  EXPECT_EQ(r.Input().HintText(), "Selected desktop region captured.");
  r.Input().MouseMove(TFramletRig::Screen(144, 126));  // still inside the 9 x 9 square
  EXPECT_TRUE(r.Main().Image->ShowHint());
  r.Input().MouseMove(TFramletRig::Screen(145, 130));
  EXPECT_FALSE(r.Main().Image->ShowHint());
  EXPECT_FALSE(r.Input().HintVisible());

  // Left alone, the hint of the next grab goes after a second.
  r.Drag(TFramletRig::Screen(200, 200), TFramletRig::Screen(240, 230));
  r.Input().AdvanceTime(20);
  EXPECT_TRUE(r.Input().HintVisible());
  r.Input().AdvanceTime(1000);
  EXPECT_FALSE(r.Input().HintVisible());
}

TEST(SelectionRun, AllTargetsOffDeliversNothingButEndsTheGrabNormally) {
  for (bool terminate : {false, true}) {
    SCOPED_TRACE(terminate ? "terminate after copy" : "go on");
    TFramletRig r;
    for (const char* key :
         {"SaveBmpFile", "SaveGifFile", "SaveJpgFile", "SavePngFile", "CopyToClipboard"})
      r.General[key] = "0";
    r.General["TerminateAfterCopy"] = terminate ? "1" : "0";
    r.Start();
    // Even a click without drag.
    r.Input().Click(TMouseButton::mbLeft, TFramletRig::Screen(100, 100));
    EXPECT_FALSE(r.Desktop.Clipboard.GetBitmap().has_value());
    EXPECT_FALSE(r.Desktop.Files.DirectoryExists(rig::PictureFolder));
    r.Input().ProcessMessages();
    EXPECT_EQ(r.Input().Terminated(), terminate);
    EXPECT_EQ(r.Main().TimerActivateHint->Enabled(), !terminate);
  }
}

TEST(SelectionRun, TheProgramEndsByEscAfterACopyOrFromTheMenuAndWritesItsSettings) {
  struct Case {
    const char* Name;
    std::function<void(TFramletRig&)> Script;
  };
  const Case cases[] = {
      {"Esc", [](TFramletRig& r) { r.Input().QueueType(27); }},
      {"Esc in the magnifier",
       [](TFramletRig& r) {
         r.Input().Queue(
             [&r] { r.Input().FocusWindow(static_cast<TSimWindow&>(r.Magnifier().Peer())); });
         r.Input().QueueType(27);
       }},
      {"exit item",
       [](TFramletRig& r) {
         r.Input().Queue([&r] { r.RightClick(TFramletRig::Screen(300, 300)); });
         r.Input().QueueChooseMenuItem({"Exit"});
       }},
      {"terminate after the first grab",
       [](TFramletRig& r) {
         r.General["TerminateAfterCopy"] = "1";
         r.Input().Queue(
             [&r] { r.Drag(TFramletRig::Screen(10, 10), TFramletRig::Screen(30, 30)); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    // Changed during the run, so the written file shows the run's values.
    r.Input().Queue([&r] { r.Settings().DelayTime = 20; });
    r.Input().QueueDelay(50);
    c.Script(r);
    r.RunProgram();
    EXPECT_TRUE(r.Input().Terminated());
    EXPECT_NE(r.SettingsText().find("DelayTime=20"), std::string::npos) << r.SettingsText();
    EXPECT_EQ(r.Windows->FormMain(), nullptr);  // both windows are gone
  }
}

TEST(SelectionRun, CountdownBeepsInItsLastFiveSecondsOnTheVirtualClock) {
  struct Case {
    int Delay;
    bool TimersFail;
    std::vector<double> BeepTimes;  // 1000 Hz beeps, ms
  };
  const Case cases[] = {
      {3, false, {0, 999, 1998}},
      {10, false, {4995, 5994, 6993, 7992, 8991}},
      // Without a waitable timer each wait returns at once: only the beeps take time.
      {3, true, {0, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Delay << (c.TimersFail ? " s, no timer" : " s"));
    TFramletRig r;
    r.Desktop.Clock.FailTimers = c.TimersFail;
    r.General["DelayTime"] = std::to_string(c.Delay);
    r.General["SoundOn"] = "1";
    r.Input().QueueType(27);
    r.RunProgram();
    std::vector<double> countdown;
    double snapshotSoundAt = -1;
    for (const TSimBeep& beep : r.Desktop.Sound.Beeps()) {
      if (beep.Frequency == 1000 && beep.Duration == 100) countdown.push_back(beep.AtMs);
      if (beep.Frequency == 1200 && beep.Duration == 200) snapshotSoundAt = beep.AtMs;
    }
    EXPECT_EQ(countdown, c.BeepTimes);
    // The snapshot (and its sound) comes when the last second is over.
    EXPECT_DOUBLE_EQ(snapshotSoundAt, c.TimersFail ? c.Delay * 100.0 : c.Delay * 999.0);
  }
}

}  // namespace
