// One run's settings under POSIX rules on the real file system: the home
// the password database names where HOME is not set, and a settings file
// that cannot be had (no home, a folder that cannot be made, a file that is
// no regular file), which the run works without and tells once, writing
// nothing beside the program or into the root folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/FramletRun.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/sim/SimDesktop.h"
#include "support/MapEnvironment.h"

namespace fs = std::filesystem;

namespace {

class TAccountRules : public IPathRules {
 public:
  TPathStyle Style() const override { return TPathStyle::Posix; }
  std::string UserPicturesFolder() override { return {}; }
  std::string AccountHomeFolder() override { return AccountHome; }
  std::string AccountHome;
};

// The host's files, the program installed in a folder of the test's own;
// `ReadOnlyFolder` stands on a read-only mount (making one needs rights a
// test may lack: PosixPathsTest asks the real one where it can).
class TProgramFiles : public TPosixFileSystem {
 public:
  std::string ExePath() override { return Exe; }
  TFileErrorCause NewEntriesRefusedIn(const std::string& path) override {
    return path == ReadOnlyFolder ? TFileErrorCause::ReadOnlyFileSystem
                                  : TPosixFileSystem::NewEntriesRefusedIn(path);
  }
  std::string Exe;
  std::string ReadOnlyFolder;
};

// Counts the help pages shown.
class TCountingHelpViewer : public IHelpViewer {
 public:
  std::string HelpPagePath(const std::string& languageCode) override { return "/help/" + languageCode; }
  bool OpenHelpPage(const std::string&) override {
    ++Opened;
    return true;
  }
  int Opened = 0;
};

class PosixSettingsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_.HelpViewer = &help_;
    char pattern[] = "/tmp/framlet-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/bin");
    files_.Exe = root_ + "/bin/framlet";
  }
  void TearDown() override {
    EXPECT_TRUE(fs::is_empty(root_ + "/bin")) << "something was written beside the program";
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // A run from its start to its end: the first-run help (if any), then the
  // two windows' writes at their end.
  void RunOnce(TFramletRun& run) {
    run.InitialiseMainModule();
    run.OpenHelpOnFirstRun();
    run.WriteMagnifierSettings(10, 20);
    run.WriteGeneralSettings();
  }

  std::string root_;
  TSimDesktop desktop_;
  TMapEnvironment environment_;
  TAccountRules rules_;
  TCountingHelpViewer help_;
  TProgramFiles files_;
  TPlatform platform_{desktop_.Screen,        desktop_.Mouse,   desktop_.Mouse,
                      desktop_.Clipboard,     desktop_.Sound,   desktop_.Registry,
                      environment_,           desktop_.Locale,  files_,
                      desktop_.Processes,     desktop_.MessageBoxes, desktop_.FolderBrowser,
                      desktop_.Clock,         desktop_.Windows, rules_};
};

TEST_F(PosixSettingsRunTest, WithoutHomeTheAccountsHomeHoldsSettingsAndPictures) {
  rules_.AccountHome = root_ + "/account";
  TFramletRun run(platform_);
  RunOnce(run);
  const std::string ini = root_ + "/account/.config/Ostrowerk/Framlet/Framlet.ini";
  EXPECT_EQ(run.AppPaths.IniFilePath, ini);
  EXPECT_TRUE(fs::is_regular_file(ini));
  EXPECT_EQ(run.AppPaths.DefaultPictureFolder, root_ + "/account/Pictures/");
  EXPECT_TRUE(desktop_.MessageBoxes.Shown().empty());
  EXPECT_EQ(help_.Opened, 1);

  // The help opened on the first run only.
  TFramletRun second(platform_);
  RunOnce(second);
  EXPECT_FALSE(second.AppSettings.FirstRun);
  EXPECT_EQ(help_.Opened, 1);
}

// Where no settings file can be had the run goes on with the defaults (or
// with what a folder that takes no new file holds), opens
// no first-run help (nothing would remember it), and says once which file
// cannot be written and why, whatever it would have written.
TEST_F(PosixSettingsRunTest, ASettingsFileThatCannotBeHadIsToldOnceAndNeverWritten) {
  fs::create_directories(root_ + "/home/.config/Ostrowerk/Framlet");
  ASSERT_EQ(mkfifo((root_ + "/home/.config/Ostrowerk/Framlet/Framlet.ini").c_str(), 0600), 0);
  std::ofstream(root_ + "/file") << "";
  fs::create_directories(root_ + "/read-only/Ostrowerk/Framlet");
  files_.ReadOnlyFolder = root_ + "/read-only/Ostrowerk/Framlet";
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string firstLine;  // the message's, naming what cannot be written
    std::string cause;
    std::string lastLine = "Framlet runs with its default settings and saves none.";
  };
  const Case cases[] = {
      {"no home at all", {}, "No home folder is known", ""},
      {"a configuration folder in /proc", {{"XDG_CONFIG_HOME", "/proc/framlet"}},
       "/proc/framlet/Ostrowerk/Framlet", "The file system allows no new files or folders there."},
      {"a file where the folder goes", {{"XDG_CONFIG_HOME", root_ + "/file"}},
       root_ + "/file/Ostrowerk/Framlet", "A file or folder of that name already exists."},
      {"a pipe as the settings file", {{"HOME", root_ + "/home"}},
       root_ + "/home/.config/Ostrowerk/Framlet/Framlet.ini",
       "It is not a regular file (but a pipe, a device or a socket)."},
      {"a configuration folder on a read-only mount", {{"XDG_CONFIG_HOME", root_ + "/read-only"}},
       root_ + "/read-only/Ostrowerk/Framlet/Framlet.ini", "The file system is read-only.",
       "Changed settings are not saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    environment_.Variables = c.variables;
    const std::size_t shownBefore = desktop_.MessageBoxes.Shown().size();
    TFramletRun run(platform_);
    RunOnce(run);
    EXPECT_FALSE(run.AppSettings.FirstRun);
    EXPECT_EQ(help_.Opened, 0) << "the help opened";
    ASSERT_EQ(desktop_.MessageBoxes.Shown().size(), shownBefore + 1);
    const std::string& text = desktop_.MessageBoxes.Shown().back().Text;
    EXPECT_EQ(text.rfind(c.firstLine, 0), 0u) << text;
    EXPECT_NE(text.find(c.cause), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(c.lastLine)) << text;
    EXPECT_NE(run.AppPaths.DefaultPictureFolder, "/") << "pictures into the root folder";
  }
  EXPECT_TRUE(fs::is_fifo(root_ + "/home/.config/Ostrowerk/Framlet/Framlet.ini"));
}

// A write that fails is said once, in the user's language with its cause;
// the run's later writes are not tried again.
TEST_F(PosixSettingsRunTest, AFailedWriteIsToldOnceInTheUsersLanguage) {
  const std::string folder = root_ + "/config/Ostrowerk/Framlet";
  fs::create_directories(folder + "/Framlet.ini");  // a folder where the file goes
  environment_.Variables = {{"XDG_CONFIG_HOME", root_ + "/config"}, {"HOME", root_}};
  TFramletRun run(platform_);
  run.InitialiseMainModule();
  run.AppSettings.Language = LanguageGerman;
  run.WriteGeneralSettings();
  run.WriteMagnifierSettings(1, 2);
  run.WriteGeneralSettings();
  ASSERT_EQ(desktop_.MessageBoxes.Shown().size(), 1u);
  EXPECT_EQ(desktop_.MessageBoxes.Shown()[0].Text,
            folder + "/Framlet.ini\rkonnte nicht gespeichert werden.\rDas ist ein Ordner, keine Datei.");
  EXPECT_EQ(desktop_.MessageBoxes.Shown()[0].Caption, " Fehler");
  EXPECT_TRUE(fs::is_empty(folder + "/Framlet.ini"));
}

}  // namespace
