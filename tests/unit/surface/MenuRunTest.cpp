// The popup menu of the frozen desktop: every item and what it changes.

#include <gtest/gtest.h>

#include <set>

#include "FramletRig.h"

namespace {

using rig::TFramletRig;

// Opens the popup menu away from the magnifier.
void OpenMenu(TFramletRig& r) { r.RightClick(TFramletRig::Screen(300, 300)); }

bool Shown(TFramletRig& r, const std::string& caption) {
  return r.Input().FindMenuEntry({caption}) != nullptr;
}

TEST(MenuRun, ExactlyOneItemOfEachPairIsShown) {
  TFramletRig r;
  r.Start();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OpenMenu(r);
    const bool magnifier = r.Magnifier().Visible();
    EXPECT_EQ(Shown(r, "Hide magnifier"), magnifier);
    EXPECT_EQ(Shown(r, "Show magnifier"), !magnifier);
    EXPECT_EQ(Shown(r, "Sound off"), r.Settings().SoundOn);
    EXPECT_EQ(Shown(r, "Sound on"), !r.Settings().SoundOn);
    ASSERT_TRUE(r.Input().ChooseMenuItem({magnifier ? "Hide magnifier" : "Show magnifier"}));
    EXPECT_EQ(r.Magnifier().Visible(), !magnifier);
    EXPECT_EQ(r.Settings().MagnifierSettings.Visible, !magnifier);
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({r.Settings().SoundOn ? "Sound off" : "Sound on"}));
  }
  EXPECT_FALSE(r.Settings().SoundOn);  // on, then off again
}

TEST(MenuRun, EachLanguageItemCarriesItsOwnFlag) {
  TFramletRig r;
  r.Start();
  OpenMenu(r);
  // The colours a picture holds, in the display's form.
  const auto colours = [&](const char* caption) {
    const TMenuEntry* entry = r.Input().FindMenuEntry({caption});
    std::set<TColor> found;
    if (!entry || !entry->Picture) return found;
    for (int y = 0; y < entry->Picture->Height(); ++y)
      for (int x = 0; x < entry->Picture->Width(); ++x) found.insert(entry->Picture->Pixel(x, y));
    return found;
  };
  const std::set<TColor> english = colours("Language English");
  const std::set<TColor> german = colours("Sprache Deutsch");
  const auto has = [](const std::set<TColor>& set, TColor colour) {
    return set.count(TFramletRig::AsDisplayHoldsIt(colour)) == 1;
  };
  // Union flag: blue, white, red; black-red-gold for German.
  EXPECT_TRUE(has(english, RGB(1, 33, 105)) && has(english, clWhite) &&
              has(english, RGB(200, 16, 46)));
  EXPECT_FALSE(has(english, RGB(255, 200, 0)));
  EXPECT_TRUE(has(german, RGB(255, 200, 0)) && has(german, RGB(200, 0, 0)));
  EXPECT_FALSE(has(german, RGB(1, 33, 105)));
}

TEST(MenuRun, CheckMarksFollowTheSettingsEachTimeTheMenuOpens) {
  TFramletRig r;
  r.General["SaveGifFile"] = "0";
  r.General["TerminateAfterCopy"] = "1";
  r.Start();
  r.Settings().SaveSettings = false;
  OpenMenu(r);
  const auto checked = [&](const char* caption) {
    const TMenuEntry* entry = r.Input().FindMenuEntry({caption});
    return entry && entry->Checked;
  };
  EXPECT_TRUE(checked("  Save picture as BMP file"));
  EXPECT_FALSE(checked("  Save picture as GIF file"));
  EXPECT_TRUE(checked("  Copy picture to clipboard"));
  EXPECT_FALSE(checked("  Capture mouse cursor"));
  EXPECT_TRUE(checked("  Terminate after first capturing"));
  EXPECT_FALSE(checked("  Save settings"));
  EXPECT_TRUE(checked("Language English"));
  EXPECT_FALSE(checked("Sprache Deutsch"));
}

TEST(MenuRun, TogglesSetTheirSettings) {
  struct Case {
    const char* Caption;
    bool TAppSettings::*Field;
  };
  const Case cases[] = {
      {"  Save picture as BMP file", &TAppSettings::SaveBmpFile},
      {"  Save picture as GIF file", &TAppSettings::SaveGifFile},
      {"  Save picture as JPG file", &TAppSettings::SaveJpgFile},
      {"  Save picture as PNG file", &TAppSettings::SavePngFile},
      {"  Copy picture to clipboard", &TAppSettings::CopyToClipboard},
      {"  Terminate after first capturing", &TAppSettings::TerminateAfterCopy},
      {"  Save settings", &TAppSettings::SaveSettings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    TFramletRig r;
    r.Start();
    const bool before = r.Settings().*c.Field;
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({c.Caption}));
    EXPECT_EQ(r.Settings().*c.Field, !before);
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({c.Caption}));
    EXPECT_EQ(r.Settings().*c.Field, before);
    EXPECT_TRUE(r.Desktop.MessageBoxes.Shown().empty());
  }
}

TEST(MenuRun, TheLastTargetCannotBeSwitchedOff) {
  struct Case {
    const char* Language;
    const char* Caption;
    std::string Text;
    const char* BoxCaption;
  };
  const Case cases[] = {
      {"0", "  Copy picture to clipboard",
       "At least one target (image file or clipboard)  \rhas to be selected.", " Error"},
      {"1", "  Bild in die Zwischenablage kopieren",
       "Es muss mindestens ein ein Ziel (Bild-Datei  \roder Zwischenablage) ausgew\xC3\xA4hlt "
       "sein.",
       " Fehler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    TFramletRig r;
    for (const char* key : {"SaveBmpFile", "SaveGifFile", "SaveJpgFile", "SavePngFile"})
      r.General[key] = "0";
    r.General["Language"] = c.Language;
    r.Start();
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({c.Caption}));
    ASSERT_EQ(r.Desktop.MessageBoxes.Shown().size(), 1u);
    EXPECT_EQ(r.Desktop.MessageBoxes.Shown()[0].Text, c.Text);
    EXPECT_EQ(r.Desktop.MessageBoxes.Shown()[0].Caption, c.BoxCaption);
    EXPECT_EQ(r.Desktop.MessageBoxes.Shown()[0].Flags,
              MessageBoxFlags::Ok | MessageBoxFlags::IconError);
    EXPECT_TRUE(r.Settings().CopyToClipboard);
    EXPECT_TRUE(r.Main().PopupMenuCopyToClipboard->Checked());
  }
}

TEST(MenuRun, SoundSubmenuListsTheWavEntriesAndPreviewsTheChoice) {
  TFramletRig r;
  const std::string folder = "C:\\Program Files\\Framlet\\";
  r.Desktop.Files.WriteFile(folder + "chime.wav", "RIFF");
  r.Desktop.Files.WriteFile(folder + "Bell.wav", "RIFF");
  r.Desktop.Files.ForceDirectories(folder + "folder.wav");
  r.Desktop.Files.WriteFile(folder + "notes.txt", "");
  r.Desktop.Files.WriteFile(folder + "Tom & Jerry.wav", "RIFF");
  r.General["SoundFileName"] = "BELL.WAV";  // differs only in case
  r.General["SoundOn"] = "0";
  r.Start();
  const TFormMain& main = r.Main();
  ASSERT_EQ(main.SoundMenuCount, 4);
  std::vector<std::string> captions;
  for (int i = 1; i <= main.SoundMenuCount; ++i) {
    captions.push_back(UndoubleAmpersands(main.SoundMenuItems[std::size_t(i)]->Caption()));
    EXPECT_EQ(main.SoundMenuItems[std::size_t(i)]->Tag(), i);
  }
  std::vector<std::string> listed;
  for (const TFoundFile& f : r.Desktop.Files.FindFiles(folder + "*.wav")) listed.push_back(f.Name);
  EXPECT_EQ(captions, listed);  // in the order the file system lists them
  EXPECT_FALSE(main.PopupMenuCaptureSound0->Checked());
  for (int i = 1; i <= main.SoundMenuCount; ++i)
    EXPECT_EQ(main.SoundMenuItems[std::size_t(i)]->Checked(),
              captions[std::size_t(i - 1)] == "Bell.wav");

  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Capture sound", "chime.wav"}));
  EXPECT_EQ(r.Settings().SoundFileName, "chime.wav");
  EXPECT_EQ(r.Run->AppPaths.SoundFilePath, folder + "chime.wav");
  ASSERT_EQ(r.Desktop.Sound.Sounds().size(), 1u);  // played although sound is off
  EXPECT_EQ(r.Desktop.Sound.Sounds()[0].Path, folder + "chime.wav");

  // A name with "&" is shown and played as it is.
  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Capture sound", "Tom & Jerry.wav"}));
  EXPECT_EQ(r.Settings().SoundFileName, "Tom & Jerry.wav");
  ASSERT_EQ(r.Desktop.Sound.Sounds().size(), 2u);
  EXPECT_TRUE(r.Desktop.Sound.Sounds()[1].Played);

  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Capture sound", "folder.wav"}));  // a folder: beeps
  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Capture sound", "Beep"}));
  EXPECT_EQ(r.Settings().SoundFileName, "");
  ASSERT_EQ(r.Desktop.Sound.Beeps().size(), 2u);
  EXPECT_EQ(r.Desktop.Sound.Beeps()[1], (TSimBeep{1200, 200, r.Desktop.Sound.Beeps()[1].AtMs}));
}

TEST(MenuRun, DelaySubmenuCorrectsAnUnlistedValueWhenItOpens) {
  TFramletRig r;
  r.General["DelayTime"] = "3";
  r.Start();
  EXPECT_EQ(r.Settings().DelayTime, 3);
  OpenMenu(r);
  EXPECT_EQ(r.Settings().DelayTime, 3);  // the main menu alone changes nothing
  ASSERT_TRUE(r.Input().HighlightMenuItem({"Delay time", "  0 s"}));
  EXPECT_EQ(r.Settings().DelayTime, 0);
  const TMenuEntry* zero = r.Input().FindMenuEntry({"Delay time", "  0 s"});
  ASSERT_NE(zero, nullptr);
  EXPECT_TRUE(zero->Checked);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Delay time", "20 s"}));
  EXPECT_EQ(r.Settings().DelayTime, 20);
  OpenMenu(r);
  ASSERT_TRUE(r.Input().HighlightMenuItem({"Delay time", "20 s"}));
  EXPECT_TRUE(r.Input().FindMenuEntry({"Delay time", "20 s"})->Checked);
}

TEST(MenuRun, LanguageSwitchChangesBothWindowsAndTheHelpFile) {
  TFramletRig r;
  r.MagnifierSection["Visible"] = "0";
  r.Start();
  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Sprache Deutsch"}));
  EXPECT_EQ(r.Settings().Language, LanguageGerman);
  EXPECT_EQ(r.Main().PopupMenuShowMagnifier->Caption(), "Lupe anzeigen");
  EXPECT_EQ(r.Main().Image->Hint(), "Ausgew\xC3\xA4hlter Ausschnitt eingefangen.");
  EXPECT_EQ(r.Magnifier().PopupMenuShowCrossHair->Caption(), "Fadenkreuz anzeigen");
  EXPECT_EQ(r.Run->AppPaths.HelpFilePath, "C:\\Program Files\\Framlet\\German.CHM");
  // The language in use, chosen again, stays.
  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Sprache Deutsch"}));
  EXPECT_EQ(r.Settings().Language, LanguageGerman);
  OpenMenu(r);
  EXPECT_TRUE(r.Input().FindMenuEntry({"Sprache Deutsch"})->Checked);
}

TEST(MenuRun, FolderBrowserChoosesThePictureFolder) {
  struct Case {
    const char* Name;
    std::string Stored;  // an existing folder unless "gone" is in the name
    bool Exists;
    std::optional<std::string> Answer;
    std::string Preselected;
    std::string Result;
  };
  const Case cases[] = {
      // The browser pre-selects the folder without its final backslash.
      {"chosen folder gets a final backslash", "C:\\Grabs\\", true, "C:\\Shots", "C:\\Grabs",
       "C:\\Shots\\"},
      {"a drive root keeps its one backslash", "C:\\Grabs\\", true, "C:\\", "C:\\Grabs", "C:\\"},
      {"a drive root is pre-selected as a root", "C:\\", true, "C:\\Shots", "C:\\", "C:\\Shots\\"},
      {"cancel keeps the folder", "C:\\Grabs\\", true, std::nullopt, "C:\\Grabs", "C:\\Grabs\\"},
      // The literal rule would leave a lone backslash here.
      {"cancel keeps a folder that is gone", "C:\\Gone\\", false, std::nullopt, "", "C:\\Gone\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramletRig r;
    if (c.Exists) r.Desktop.Files.ForceDirectories(c.Stored);
    r.General["PictureFilePath"] = c.Stored;
    r.Start();
    r.Desktop.FolderBrowser.QueueAnswer(c.Answer);
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({"Picture file path"}));
    ASSERT_EQ(r.Desktop.FolderBrowser.Requests().size(), 1u);
    EXPECT_EQ(r.Desktop.FolderBrowser.Requests()[0].Title,
              "Bilddatei-Verzeichnis ausw\xC3\xA4hlen");
    EXPECT_EQ(r.Desktop.FolderBrowser.Requests()[0].Preselected, c.Preselected);
    EXPECT_EQ(r.Settings().PictureFilePath, c.Result);
  }
}

TEST(MenuRun, CursorOverlayTogglesBetweenTheSameTwoPictures) {
  TFramletRig r;
  r.Desktop.Mouse.SetPosition(TFramletRig::Screen(400, 400));
  r.Start();
  const TBitmap without = r.Main().DesktopSnapshot();
  std::optional<TBitmap> with;
  for (int round = 0; round < 3; ++round) {
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({"  Capture mouse cursor"}));
    EXPECT_TRUE(r.Settings().ShowCursor);
    const TBitmap& now = r.Main().DesktopSnapshot();
    if (!with) with = now;
    EXPECT_TRUE(std::equal(now.Bits(), now.Bits() + now.ImageSize(), with->Bits()));
    EXPECT_FALSE(std::equal(now.Bits(), now.Bits() + now.ImageSize(), without.Bits()));
    OpenMenu(r);
    ASSERT_TRUE(r.Input().ChooseMenuItem({"  Capture mouse cursor"}));
    EXPECT_TRUE(std::equal(now.Bits(), now.Bits() + now.ImageSize(), without.Bits()));
  }
}

TEST(MenuRun, HelpOpensTheRegisteredViewerAndLowersTheWindow) {
  TFramletRig r;
  r.Start();
  EXPECT_EQ(r.Main().FormStyle(), TFormStyle::fsStayOnTop);
  OpenMenu(r);
  ASSERT_TRUE(r.Input().ChooseMenuItem({"Help"}));
  ASSERT_EQ(r.Desktop.Processes.Started().size(), 1u);
  EXPECT_EQ(r.Desktop.Processes.Started()[0].CommandLine,
            "hh.exe \"C:\\Program Files\\Framlet\\English.CHM\"");
  EXPECT_EQ(r.Main().FormStyle(), TFormStyle::fsNormal);
  // F1 does the same; the next press on the picture puts it on top again.
  r.Input().Key(vkF1);
  EXPECT_EQ(r.Desktop.Processes.Started().size(), 2u);
  r.Input().Click(TMouseButton::mbLeft, TFramletRig::Screen(300, 300));
  EXPECT_EQ(r.Main().FormStyle(), TFormStyle::fsStayOnTop);
}

TEST(MenuRun, FirstRunOpensHelpOnceOverANormalWindow) {
  TFramletRig r;
  r.General["FirstRun"] = "1";
  r.General["SaveSettings"] = "0";
  r.Start();
  EXPECT_EQ(r.Main().FormStyle(), TFormStyle::fsNormal);
  EXPECT_TRUE(r.Main().Visible());
  EXPECT_EQ(r.Desktop.Processes.Started().size(), 1u);
  EXPECT_NE(r.SettingsText().find("FirstRun=0"), std::string::npos);
}

}  // namespace
