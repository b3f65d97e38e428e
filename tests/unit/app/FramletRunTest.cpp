#include <gtest/gtest.h>

#include "ShellFoldersKey.h"
#include "app/FramletRun.h"
#include "app/SettingsFileAccess.h"
#include "platform/sim/SimDesktop.h"
#include "ui/Forms.h"

namespace {

constexpr const char* AppDataIni =
    "C:\\users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet\\Framlet.ini";

// A machine set up as Wine sets one up.
class FramletRunTest : public ::testing::Test {
 protected:
  FramletRunTest() {
    desktop.Registry.SetString(TRegistryRoot::CurrentUser, ShellFoldersKey, "AppData",
                               "C:\\users\\u\\AppData\\Roaming");
    desktop.Registry.SetString(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes\\.chm", "",
                               "chm.file");
    desktop.Registry.SetString(TRegistryRoot::LocalMachine,
                               "\\SOFTWARE\\Classes\\chm.file\\shell\\open\\command", "",
                               "\"C:\\windows\\hh.exe\" \"%1\"");
    desktop.Environment.Set("HOMEDRIVE", "C:");
  }

  TSimDesktop desktop;
  TFramletRun run{desktop.Platform()};
};

TEST_F(FramletRunTest, InitialisationDerivesPathsAndReadsSettings) {
  desktop.Files.WriteFile(AppDataIni,
                          "[General]\r\nLanguage=1\r\nSoundFileName= ding.wav \r\nFirstRun=0\r\n");
  run.InitialiseMainModule();
  const TAppPaths& paths = run.AppPaths;
  EXPECT_EQ(paths.ExePath, "C:\\Program Files\\Framlet\\Framlet.exe");
  EXPECT_EQ(paths.ProgramFolder, "C:\\Program Files\\Framlet\\");
  EXPECT_EQ(paths.ExeBaseName, "Framlet");
  EXPECT_EQ(paths.IniFilePath, AppDataIni);
  EXPECT_EQ(paths.HomeDrive, "C:");
  EXPECT_EQ(paths.DefaultPictureFolder, "C:\\");
  EXPECT_EQ(paths.SoundFilePath, "C:\\Program Files\\Framlet\\ding.wav");
  EXPECT_EQ(paths.HelpFilePath, "C:\\Program Files\\Framlet\\German.CHM");
  EXPECT_EQ(paths.HelpCommandTemplate, "\"C:\\windows\\hh.exe\" \"%1\"");
  EXPECT_EQ(paths.HelpCommand,
            "\"C:\\windows\\hh.exe\" \"C:\\Program Files\\Framlet\\German.CHM\"");
  EXPECT_EQ(run.AppSettings.Language, LanguageGerman);
  EXPECT_FALSE(run.AppSettings.FirstRun);
}

TEST_F(FramletRunTest, StoredPictureFolderOnAMissingDriveBecomesTheDefault) {
  desktop.Environment.Set("HOMEDRIVE", "D:");
  desktop.Files.AddDrive('D');
  desktop.Files.WriteFile(AppDataIni, "[General]\r\nPictureFilePath=q:\\shots\r\n");
  run.InitialiseMainModule();
  EXPECT_EQ(run.AppSettings.PictureFilePath, "q:\\shots");
  run.ValidatePictureFilePath();
  EXPECT_EQ(run.AppSettings.PictureFilePath, "D:\\");
}

TEST_F(FramletRunTest, EmptySoundFileNameGivesTheProgramFolder) {
  run.InitialiseMainModule();
  EXPECT_EQ(run.AppPaths.SoundFilePath, run.AppPaths.ProgramFolder);
  EXPECT_EQ(run.AppSettings.PictureFilePath, "C:\\");
}

TEST_F(FramletRunTest, FirstRunOpensHelpOnceAndWritesFirstRunAtOnce) {
  desktop.Files.WriteFile(AppDataIni, "[General]\r\nSaveSettings=0\r\nDelayTime=5\r\n");
  run.InitialiseMainModule();
  ASSERT_TRUE(run.AppSettings.FirstRun);
  run.AppSettings.DelayTime = 20;  // changed during the run, not to be saved
  run.OpenHelpOnFirstRun();
  run.OpenHelpOnFirstRun();
  ASSERT_EQ(desktop.Processes.Started().size(), 1u);
  EXPECT_EQ(desktop.Processes.Started()[0].CommandLine,
            "\"C:\\windows\\hh.exe\" \"C:\\Program Files\\Framlet\\English.CHM\"");
  EXPECT_EQ(desktop.Files.ReadFile(AppDataIni),
            "[General]\r\nSaveSettings=0\r\nDelayTime=5\r\nFirstRun=0\r\n\r\n");
}

TEST_F(FramletRunTest, WithoutAssociationHelpDoesNothing) {
  TSimDesktop bare;
  TFramletRun bareRun(bare.Platform());
  bareRun.InitialiseMainModule();
  bareRun.RunHelp();
  bareRun.OpenHelpOnFirstRun();
  EXPECT_TRUE(bare.Processes.Started().empty());
  EXPECT_FALSE(bareRun.AppSettings.FirstRun);
}

TEST_F(FramletRunTest, WriteErrorIsShownAndTheProgramGoesOn) {
  run.InitialiseMainModule();
  desktop.Files.WriteFile(AppDataIni, "[General]\r\nDelayTime=5\r\n");
  desktop.Files.LockFolder("C:\\users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet", true);
  std::vector<std::string> shown;
  run.SetExceptionDisplay([&](const std::exception& error) { shown.push_back(error.what()); });

  run.WriteMagnifierSettings(10, 20);
  run.WriteGeneralSettings();
  ASSERT_EQ(shown.size(), 2u);
  const std::string created = "Cannot create file \"" + std::string(AppDataIni) + "\". ";
  EXPECT_EQ(shown[0], created + "Access is denied.");
  EXPECT_EQ(desktop.Files.ReadFile(AppDataIni), "[General]\r\nDelayTime=5\r\n");

  // A full disk names the settings file, not its temporary file.
  desktop.Files.LockFolder("C:\\users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet", false);
  desktop.Files.SetFreeSpace(4);
  run.WriteGeneralSettings();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], "Cannot write file \"" + std::string(AppDataIni) + "\". The disk is full.");
  EXPECT_EQ(desktop.Files.ReadFile(AppDataIni), "[General]\r\nDelayTime=5\r\n");
  EXPECT_FALSE(desktop.Files.FileExists(std::string(AppDataIni) + ".tmp"));
}

TEST_F(FramletRunTest, DefaultExceptionDisplayIsTheApplications) {
  run.Application.SetTitle("Framlet");
  run.ShowException(std::runtime_error("Cannot create file C:\\x.ini"));
  ASSERT_EQ(desktop.MessageBoxes.Shown().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes.Shown()[0].Text.rfind("Cannot create file C:\\x.ini", 0), 0u);
  EXPECT_EQ(desktop.MessageBoxes.Shown()[0].Caption, "Framlet");
  EXPECT_EQ(desktop.MessageBoxes.Shown()[0].Flags & 0xF0u, 0x10u);
}

// Both windows write their sections at shutdown; [Magnifier] first, each
// starting from the file as it is then, so neither undoes the other.
TEST_F(FramletRunTest, ShutdownWritesKeepBothSections) {
  desktop.Files.WriteFile(AppDataIni, "[General]\r\nFirstRun=0\r\n[Other]\r\nKeep=1\r\n");
  run.InitialiseMainModule();
  run.AppSettings.DelayTime = 10;
  run.AppSettings.MagnifierSettings.Magnification = 7;
  run.WriteMagnifierSettings(-100, 50);
  run.WriteGeneralSettings();

  TFramletRun next(desktop.Platform());
  next.InitialiseMainModule();
  next.ReadMagnifierSettings();
  EXPECT_EQ(next.AppSettings.DelayTime, 10);
  EXPECT_EQ(next.AppSettings.MagnifierSettings.Magnification, 7);
  EXPECT_EQ(next.AppSettings.MagnifierSettings.Left, -100);
  EXPECT_EQ(next.AppSettings.MagnifierSettings.Top, 50);
  EXPECT_NE(desktop.Files.ReadFile(AppDataIni).find("[Other]\r\nKeep=1\r\n"), std::string::npos);
}

}  // namespace

namespace {

// A window that writes [General] when it is destroyed, as FormMain does.
class TWritingForm : public TForm {
 public:
  TWritingForm(TApplication& application, TFramletRun& run) : TForm(application) {
    OnDestroy = [&run](TObject*) { run.WriteGeneralSettings(); };
  }
};

TEST(FramletRunLifetimeTest, FormsStillAliveAtTheEndWriteWhileTheStateExists) {
  TSimDesktop desktop;
  {
    TFramletRun run(desktop.Platform());
    run.InitialiseMainModule();
    run.AppSettings.DelayTime = 20;
    run.Application.CreateForm<TWritingForm>(run);
  }
  EXPECT_NE(desktop.Files.ReadFile("C:\\Program Files\\Framlet\\Framlet.ini").find("DelayTime=20"),
            std::string::npos);
}

// A desktop with a help viewer of its own (as on Linux), recording what it
// was asked to show.
struct TRecordingHelpViewer : IHelpViewer {
  std::string HelpPagePath(const std::string& languageCode) override {
    return Installed ? "/usr/share/framlet/help/" + languageCode + "/index.html" : "";
  }
  bool OpenHelpPage(const std::string& page) override {
    Opened.push_back(page);
    return true;
  }
  bool Installed = true;
  std::vector<std::string> Opened;
};

struct TLanguageTargetStub : IMainLanguageTarget {
  void SetMainWindowTexts(const TMainWindowTexts&) override {}
  bool MagnifierCreated() const override { return false; }
  IMagnifierLanguageTarget& MagnifierLanguageTarget() override { throw std::logic_error("none"); }
};

class FramletRunWithHelpViewerTest : public FramletRunTest {
 protected:
  static TPlatform WithViewer(TPlatform platform, IHelpViewer& viewer) {
    platform.HelpViewer = &viewer;
    return platform;
  }
  TRecordingHelpViewer viewer;
  TPlatform platform{WithViewer(desktop.Platform(), viewer)};
  TFramletRun runWithViewer{platform};
};

TEST_F(FramletRunWithHelpViewerTest, HelpIsTheViewersPageOfTheLanguageNotTheChmCommand) {
  runWithViewer.InitialiseMainModule();
  // The .chm association the fixture registered is not consulted.
  EXPECT_EQ(runWithViewer.AppPaths.HelpCommandTemplate, "");
  EXPECT_EQ(runWithViewer.AppPaths.HelpCommand, "");
  EXPECT_EQ(runWithViewer.AppPaths.HelpFilePath, "/usr/share/framlet/help/en/index.html");

  runWithViewer.OpenHelpOnFirstRun();
  TLanguageTargetStub mainWindow;
  runWithViewer.ApplyLanguage(LanguageGerman, mainWindow);
  runWithViewer.RunHelp();
  EXPECT_EQ(viewer.Opened, (std::vector<std::string>{"/usr/share/framlet/help/en/index.html",
                                                     "/usr/share/framlet/help/de/index.html"}));
  EXPECT_TRUE(desktop.Processes.Started().empty());
}

TEST_F(FramletRunWithHelpViewerTest, HelpNotInstalledOpensNothing) {
  viewer.Installed = false;
  runWithViewer.InitialiseMainModule();
  runWithViewer.RunHelp();
  EXPECT_TRUE(viewer.Opened.empty());
  EXPECT_TRUE(desktop.Processes.Started().empty());
}

}  // namespace
