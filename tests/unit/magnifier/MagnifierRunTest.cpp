// The magnifier in a whole run: creation from its settings, the 10 ms
// redraw, keys, wheel, copy, closing and the settings it writes.

#include <gtest/gtest.h>

#include "unit/surface/FramletRig.h"

namespace {

using rig::TFramletRig;

TSimWindow& Peer(TFormMagnifier& form) { return static_cast<TSimWindow&>(form.Peer()); }

// Starts a run with the magnifier focused and the mouse on image (300, 300).
void StartFocused(TFramletRig& r) {
  r.Start();
  r.Desktop.Mouse.SetPosition(TFramletRig::Screen(300, 300));
  r.Input().FocusWindow(Peer(r.Magnifier()));
}

TEST(MagnifierRun, CreationClampsItsSettingsAndParksBelowTheDesktop) {
  struct Case {
    const char* Name;
    const char* Left;
    const char* Top;
    const char* Magnification;
    int ExpectedLeft, ExpectedTop, ExpectedMagnification;
  };
  const Case cases[] = {
      {"inside", "500", "300", "7", 500, 300, 7},
      {"far right keeps 32 pixels", "9000", "300", "5", 800 - 32, 300, 5},
      {"above is lowered to the top", "500", "-400", "5", 500, 0, 5},
      {"magnification 0 starts at 1x", "500", "300", "0", 500, 300, 1},
      {"magnification 20 starts at 12x", "500", "300", "20", 500, 300, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.MagnifierSection["Left"] = c.Left;
    r.MagnifierSection["Top"] = c.Top;
    r.MagnifierSection["Magnification"] = c.Magnification;
    r.Run = std::make_unique<TFramletRun>(r.Desktop.Platform());
    r.WriteSettings();
    r.Windows = std::make_unique<TFramletWindows>(*r.Run);
    r.Run->InitialiseMainModule();
    r.Windows->CreateMainForm();
    r.Windows->CreateMagnifierForm();
    TFormMagnifier& m = r.Magnifier();
    EXPECT_TRUE(m.MagnifierCreated);
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Left(), c.ExpectedLeft);
    EXPECT_EQ(m.Top(), 600);  // parked just below the virtual desktop
    EXPECT_EQ(m.KeptTop, c.ExpectedTop);
    EXPECT_EQ(r.Settings().MagnifierSettings.Magnification, c.ExpectedMagnification);
    EXPECT_EQ(m.Caption(), " Framlet (" + std::to_string(c.ExpectedMagnification) + "x)");
    EXPECT_EQ(m.ClientWidth(), 264);
    EXPECT_EQ(m.ClientHeight(), 289);
    EXPECT_TRUE(m.PopupMenuMagnification[std::size_t(c.ExpectedMagnification - 1)]->Checked());
    r.Windows->HideForms();
    FreezeAndShow(*r.Run, *r.Windows);
    r.Windows->MoveMagnifierToKeptTop();
    EXPECT_EQ(m.Top(), c.ExpectedTop);
    EXPECT_TRUE(m.Visible());
  }
}

TEST(MagnifierRun, TimerRedrawsEvery10MsAndRefreshesTheLabelsOnEverySixthRender) {
  TFramletRig r;
  StartFocused(r);
  TFormMagnifier& m = r.Magnifier();
  EXPECT_TRUE(m.Timer->Enabled());
  r.Input().AdvanceTime(120);  // a dozen ticks: at least one refresh
  EXPECT_EQ(m.LabelX->Caption(), "X=-340");
  EXPECT_EQ(m.LabelY->Caption(), "Y=300");
  const TColor c = r.Main().DesktopSnapshot().Pixel(300, 300);
  EXPECT_EQ(m.LabelRed->Caption(), "R=" + std::to_string(GetRValue(c)));
  EXPECT_EQ(m.LabelBlue->Caption(), "B=" + std::to_string(GetBValue(c)));
  // The read-outs stand below the view, inside the client area.
  for (TLabel* label : {m.LabelX, m.LabelY, m.LabelRed, m.LabelGreen, m.LabelBlue}) {
    EXPECT_EQ(label->Top(), 269);
    EXPECT_EQ(label->Top() + label->Height() + 4, m.ClientHeight());
  }
  // The cursor pixel's block at 5x starts at viewport 130.
  const TBitmap& zoom = m.Image->Picture();
  EXPECT_EQ(zoom.Pixel(m.ZoomGeometry.ZoomOffset + 130, m.ZoomGeometry.ZoomOffset + 100), c);
  // Outside the virtual desktop nothing changes.
  r.Desktop.Mouse.SetPosition({-700, 300});
  r.Input().AdvanceTime(120);
  EXPECT_EQ(m.LabelX->Caption(), "X=-340");
}

TEST(MagnifierRun, DragShowsTheDraggedSizeInsteadOfTheColour) {
  TFramletRig r;
  StartFocused(r);
  TFormMagnifier& m = r.Magnifier();
  r.Input().MouseDown(TMouseButton::mbLeft, TFramletRig::Screen(100, 100));
  for (int step = 1; step <= 6; ++step)
    r.Input().MouseMove(TFramletRig::Screen(100 + 10 * step, 100 + 4 * step));
  // Six renders at the end point: one of them refreshes the labels there.
  for (int render = 0; render < 6; ++render) r.Input().MouseMove(TFramletRig::Screen(160, 124));
  EXPECT_FALSE(m.LabelRed->Visible());
  EXPECT_TRUE(m.LabelDeltaX->Visible());
  EXPECT_EQ(m.LabelDeltaX->Caption(), "deltaX=61");
  EXPECT_EQ(m.LabelDeltaY->Caption(), "deltaY=25");
  r.Input().MouseUp(TMouseButton::mbLeft, TFramletRig::Screen(160, 124));
}

TEST(MagnifierRun, NextDragShowsItsOwnSizeFromTheFirstRefresh) {
  TFramletRig r;
  r.General["SaveBmpFile"] = r.General["SaveGifFile"] = r.General["SaveJpgFile"] =
      r.General["SavePngFile"] = "0";
  StartFocused(r);
  TFormMagnifier& m = r.Magnifier();
  const TPoint end = TFramletRig::Screen(459, 319);
  r.Input().MouseDown(TMouseButton::mbLeft, TFramletRig::Screen(100, 100));
  for (int render = 0; render < 6; ++render) r.Input().MouseMove(end);
  EXPECT_EQ(m.LabelDeltaX->Caption(), "deltaX=360");
  EXPECT_EQ(m.LabelDeltaY->Caption(), "deltaY=220");
  r.Input().MouseUp(TMouseButton::mbLeft, end);

  // Pressed where the last drag ended, then straight down: one pixel wide.
  r.Input().MouseDown(TMouseButton::mbLeft, end);
  const TPoint down = TFramletRig::Screen(459, 339);
  for (int render = 0; render < 6; ++render) r.Input().MouseMove(down);
  EXPECT_EQ(m.LabelDeltaX->Caption(), "deltaX=1");
  EXPECT_EQ(m.LabelDeltaY->Caption(), "deltaY=21");
  r.Input().MouseUp(TMouseButton::mbLeft, down);
}

TEST(MagnifierRun, StaysAboveTheFrozenDesktopWhenTheDesktopIsRaised) {
  for (const char* firstRun : {"0", "1"}) {
    SCOPED_TRACE(firstRun);
    TFramletRig r;
    r.General["FirstRun"] = firstRun;  // the frozen desktop is not stay-on-top then
    r.Start();
    TSimWindow& magnifier = Peer(r.Magnifier());
    const TPoint inside{magnifier.Bounds().Left + 50, magnifier.Bounds().Top + 50};
    EXPECT_EQ(r.Input().WindowAt(inside), &magnifier);
    r.Drag(TFramletRig::Screen(100, 100), TFramletRig::Screen(140, 130));
    // A window manager raises the window the user clicked, after the press
    // has raised the magnifier: it stays above the window that owns it.
    r.Main().BringToFront();
    EXPECT_EQ(r.Input().WindowAt(inside), &magnifier);
  }
}

TEST(MagnifierRun, KeysAndWheelChangeTheMagnification) {
  struct Case {
    const char* Name;
    int Start;
    std::function<void(TSimWindowSystem&)> Input;
    int Expected;
  };
  const Case cases[] = {
      {"key 7", 5, [](TSimWindowSystem& in) { in.Key(TKey('7')); }, 7},
      {"key 0 is 10x", 5, [](TSimWindowSystem& in) { in.Key(TKey('0')); }, 10},
      {"F11", 5, [](TSimWindowSystem& in) { in.Key(vkF11); }, 11},
      {"F12", 5, [](TSimWindowSystem& in) { in.Key(vkF12); }, 12},
      {"keypad digits select nothing", 5,
       [](TSimWindowSystem& in) { in.Key(vkNumpad0 + 3, {}, u'3'); }, 5},
      {"plus", 5, [](TSimWindowSystem& in) { in.Type(u'+'); }, 6},
      {"keypad plus", 5, [](TSimWindowSystem& in) { in.Key(vkAdd, {}, u'+'); }, 6},
      {"plus at 12 does nothing", 12, [](TSimWindowSystem& in) { in.Type(u'+'); }, 12},
      {"minus", 5, [](TSimWindowSystem& in) { in.Type(u'-'); }, 4},
      {"minus at 1 does nothing", 1, [](TSimWindowSystem& in) { in.Type(u'-'); }, 1},
      {"wheel away", 5, [](TSimWindowSystem& in) { in.MouseWheel(120); }, 6},
      {"wheel towards", 5, [](TSimWindowSystem& in) { in.MouseWheel(-120); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    r.MagnifierSection["Magnification"] = std::to_string(c.Start);
    StartFocused(r);
    r.Desktop.Mouse.SetPosition({600, 400});  // over the magnifier, for the wheel
    c.Input(r.Input());
    EXPECT_EQ(r.Settings().MagnifierSettings.Magnification, c.Expected);
    EXPECT_EQ(r.Magnifier().Caption(), " Framlet (" + std::to_string(c.Expected) + "x)");
    EXPECT_EQ(r.Magnifier().Image->Left(), -ComputeZoomGeometry(c.Expected).ZoomOffset);
    EXPECT_FALSE(r.Input().Terminated());
  }
}

TEST(MagnifierRun, XTogglesTheCrossHairOnceWithOrWithoutShift) {
  TFramletRig r;
  StartFocused(r);
  bool& cross = r.Settings().MagnifierSettings.ShowCrossHair;
  EXPECT_TRUE(cross);
  r.Input().Type(u'x');  // the menu shortcut takes it
  EXPECT_FALSE(cross);
  EXPECT_FALSE(r.Magnifier().PopupMenuShowCrossHair->Checked());
  r.Input().Type(u'X');  // with Shift: the key-press handler
  EXPECT_TRUE(cross);
  EXPECT_TRUE(r.Magnifier().PopupMenuShowCrossHair->Checked());
}

TEST(MagnifierRun, CopyPutsTheViewWithoutCrossHairOnTheClipboard) {
  for (TKey key : {TKey('C'), vkInsert}) {
    SCOPED_TRACE(key);
    TFramletRig r;
    StartFocused(r);
    TFormMagnifier& m = r.Magnifier();
    r.Input().Key(key, {TShiftStateFlag::ssCtrl, TShiftStateFlag::ssShift});  // not a copy key
    EXPECT_FALSE(r.Desktop.Clipboard.GetBitmap().has_value());
    r.Input().Key(key, {TShiftStateFlag::ssCtrl});
    const std::optional<TBitmap> first = r.Desktop.Clipboard.GetBitmap();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->Width(), 264);
    ASSERT_EQ(first->Height(), 264);
    // No crosshair: the centre shows the cursor pixel itself.
    const TColor centre = r.Main().DesktopSnapshot().Pixel(300, 300);
    EXPECT_EQ(first->Pixel(132, 125), centre);
    EXPECT_EQ(first->Pixel(125, 132), centre);
    // The next tick draws the crosshair again; a second copy is the same.
    r.Input().AdvanceTime(20);
    EXPECT_NE(
        m.Image->Picture().Pixel(m.ZoomGeometry.ZoomOffset + 132, m.ZoomGeometry.ZoomOffset + 125),
        centre);
    r.Input().Key(key, {TShiftStateFlag::ssCtrl});
    const std::optional<TBitmap> second = r.Desktop.Clipboard.GetBitmap();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(std::equal(first->Bits(), first->Bits() + first->ImageSize(), second->Bits()));
  }
}

TEST(MagnifierRun, F1OpensHelpAndOtherCharactersGoToTheMainWindow) {
  TFramletRig r;
  StartFocused(r);
  r.Input().Key(vkF1, {TShiftStateFlag::ssShift});  // with a modifier: nothing
  EXPECT_TRUE(r.Desktop.Processes.Started().empty());
  r.Input().Key(vkF1);
  EXPECT_EQ(r.Desktop.Processes.Started().size(), 1u);
  EXPECT_EQ(r.Main().FormStyle(), TFormStyle::fsNormal);
  r.Input().Type(u'q');
  EXPECT_FALSE(r.Input().Terminated());
  r.Input().Type(27);
  r.Input().ProcessMessages();
  EXPECT_TRUE(r.Input().Terminated());
}

TEST(MagnifierRun, ClosingHidesItAndTheNextStartHasNoMagnifier) {
  TFramletRig r;
  StartFocused(r);
  r.Input().CloseByUser(Peer(r.Magnifier()));
  EXPECT_FALSE(r.Magnifier().Visible());
  EXPECT_FALSE(r.Settings().MagnifierSettings.Visible);
  EXPECT_FALSE(r.Magnifier().Timer->Enabled());
  EXPECT_FALSE(r.Input().Terminated());
  r.Stop();
  EXPECT_NE(r.SettingsText().find("Visible=0"), std::string::npos) << r.SettingsText();

  TFramletRig next;
  next.MagnifierSection["Visible"] = "0";
  next.Start();
  EXPECT_FALSE(next.Magnifier().Visible());
}

TEST(MagnifierRun, DestructionWritesItsSectionWhenSettingsAreSaved) {
  for (bool save : {true, false}) {
    SCOPED_TRACE(save);
    TFramletRig r;
    StartFocused(r);
    r.Input().Key(TKey('9'));
    r.Input().Type(u'x');
    r.Input().MoveWindowByUser(Peer(r.Magnifier()), {123, 45});
    if (!save) {
      r.Input().Click(TMouseButton::mbRight, {130, 100});  // the magnifier's own menu
      ASSERT_TRUE(r.Input().ChooseMenuItem({"Save settings"}));
      EXPECT_FALSE(r.Settings().SaveSettings);
    }
    r.Stop();
    const std::string text = r.SettingsText();
    const auto has = [&](const char* line) { return text.find(line) != std::string::npos; };
    EXPECT_EQ(has("Magnification=9"), save) << text;
    EXPECT_EQ(has("ShowCrossHair=0"), save) << text;
    EXPECT_EQ(has("Left=123"), save) << text;
    EXPECT_EQ(has("Top=45"), save) << text;
  }
}

}  // namespace

namespace {

TEST(MagnifierRun, ActivatingTheProgramShowsTheMagnifierOnlyWhenItShouldBeVisible) {
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    TFramletRig r;
    r.Start();
    r.Settings().MagnifierSettings.Visible = visible;
    r.Magnifier().Hide();
    r.Input().DeactivateApplication();
    r.Input().ActivateApplication();
    EXPECT_EQ(r.Magnifier().Visible(), visible);
    if (visible) {
      EXPECT_EQ(r.Input().FocusedWindow(), &Peer(r.Magnifier()));
    }
  }
}

}  // namespace

namespace {

TEST(MagnifierRun, PointingAtTheWindowShowsTheKeySummary) {
  TFramletRig r;
  StartFocused(r);
  r.Input().MouseMove({600, 450});  // over the magnifier's view
  r.Input().AdvanceTime(150);       // its hint pause is 100 ms
  ASSERT_TRUE(r.Input().HintVisible());
  EXPECT_EQ(r.Input().HintText(), std::string(MagnifierTexts(LanguageEnglish).FormMagnifierHint));
  EXPECT_EQ(r.Input().HintText().size(), 218u);
}

}  // namespace

namespace {

TEST(MagnifierRun, ActivationAfterTheMagnifierIsGoneReachesNoDestroyedWindow) {
  // A message box shown while the windows are destroyed (a settings file
  // that cannot be written) lets the user switch programs and back.
  TFramletRig r;
  r.Start();
  r.Stop();
  r.Input().DeactivateApplication();
  r.Input().ActivateApplication();
  EXPECT_EQ(r.Windows->FormMagnifier(), nullptr);
}

}  // namespace

namespace {

TEST(MagnifierRun, DragWhileTheMainWindowIsDestroyedReachesNoDestroyedMagnifier) {
  // The main window is destroyed after the magnifier; a message box it shows
  // then (settings that cannot be written) still lets a drag through.
  TFramletRig r;
  r.Start();
  TFormMain& main = *r.Windows->FormMain();
  main.ImageOnMouseDown(nullptr, TMouseButton::mbLeft, {TShiftStateFlag::ssLeft}, 10, 10);
  const TNotifyEvent destroy = main.OnDestroy;
  main.OnDestroy = [&](TObject* sender) {
    EXPECT_EQ(main.Magnifier(), nullptr);
    main.ImageOnMouseMove(nullptr, {TShiftStateFlag::ssLeft}, 40, 30);
    destroy(sender);
  };
  r.Stop();
}

}  // namespace
