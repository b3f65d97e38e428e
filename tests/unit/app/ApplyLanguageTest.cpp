#include <gtest/gtest.h>

#include "app/ApplyLanguage.h"

namespace {

struct TRecordingMagnifier : IMagnifierLanguageTarget {
  void SetMagnifierTexts(const TMagnifierTexts& texts) override { Texts = &texts; }
  const TMagnifierTexts* Texts = nullptr;
};

struct TRecordingMainWindow : IMainLanguageTarget {
  void SetMainWindowTexts(const TMainWindowTexts& texts) override {
    Texts = &texts;
    MagnifierAlreadySet = Magnifier.Texts != nullptr;
  }
  bool MagnifierCreated() const override { return Created; }
  IMagnifierLanguageTarget& MagnifierLanguageTarget() override { return Magnifier; }

  bool Created = false;
  bool MagnifierAlreadySet = false;
  const TMainWindowTexts* Texts = nullptr;
  TRecordingMagnifier Magnifier;
};

TAppPaths PathsWithViewer() {
  TAppPaths paths;
  paths.ProgramFolder = "C:\\Framlet\\";
  paths.HelpCommandTemplate = "viewer.exe %1";
  return paths;
}

TEST(ApplyLanguageTest, SwitchChangesMainWindowMagnifierAndHelpFile) {
  TRecordingMainWindow mainWindow;
  mainWindow.Created = true;  // created, whether shown or hidden
  TAppPaths paths = PathsWithViewer();
  ApplyLanguage(LanguageGerman, mainWindow, paths);
  ASSERT_NE(mainWindow.Texts, nullptr);
  EXPECT_EQ(mainWindow.Texts->PopupMenuHelp, "Hilfe");
  EXPECT_FALSE(mainWindow.MagnifierAlreadySet);  // the main window's texts come first
  ASSERT_NE(mainWindow.Magnifier.Texts, nullptr);
  EXPECT_EQ(mainWindow.Magnifier.Texts->PopupMenuShowCrossHair, "Fadenkreuz anzeigen");
  EXPECT_EQ(paths.HelpFilePath, "C:\\Framlet\\German.CHM");
  EXPECT_EQ(paths.HelpCommand, "viewer.exe \"C:\\Framlet\\German.CHM\"");

  ApplyLanguage(LanguageEnglish, mainWindow, paths);
  EXPECT_EQ(mainWindow.Texts->PopupMenuHelp, "Help");
  EXPECT_EQ(mainWindow.Magnifier.Texts->PopupMenuShowCrossHair, "Show crosshair");
  EXPECT_EQ(paths.HelpCommand, "viewer.exe \"C:\\Framlet\\English.CHM\"");
}

TEST(ApplyLanguageTest, MagnifierNotYetCreatedIsLeftAlone) {
  TRecordingMainWindow mainWindow;
  TAppPaths paths = PathsWithViewer();
  ApplyLanguage(LanguageGerman, mainWindow, paths);
  EXPECT_NE(mainWindow.Texts, nullptr);
  EXPECT_EQ(mainWindow.Magnifier.Texts, nullptr);
  EXPECT_EQ(paths.HelpFilePath, "C:\\Framlet\\German.CHM");
}

}  // namespace
