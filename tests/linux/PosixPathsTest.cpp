// The program's paths under POSIX rules, on the real file system.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/PosixPaths.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/MapEnvironment.h"

namespace {

// Sets a variable for one test and gives it back its value afterwards.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class PosixPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/framlet-paths-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    if (!root_.empty()) std::system(("rm -rf '" + root_ + "'").c_str());
  }
  void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  // A configuration folder whose user-dirs.dirs names `pictures`.
  std::string ConfigNaming(const std::string& name, const std::string& pictures) {
    const std::string config = root_ + "/" + name;
    mkdir(config.c_str(), 0700);
    WriteFile(config + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + pictures + "\"\n");
    return config;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string root_;
  TMapEnvironment environment_;
  TPosixFileSystem files_;
};

TEST_F(PosixPathsTest, ProgramFolderAndNameOfTheExecutable) {
  struct Case {
    const char* exePath;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"/usr/bin/framlet", "/usr/bin/", "Framlet"},
      {"/opt/Framlet/framlet.bin", "/opt/Framlet/", "Framlet"},
      {"/home/u/.local/bin/Framlet", "/home/u/.local/bin/", "Framlet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exePath);
    const TExePathParts parts = SplitPosixExePath(c.exePath);
    EXPECT_EQ(parts.ProgramFolder, c.folder);
    EXPECT_EQ(parts.ExeBaseName, c.name);
  }
}

TEST_F(PosixPathsTest, SettingsLiveInTheConfigurationFolderWhichIsMadeAsNeeded) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string accountHome;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", root_ + "/config/"}, {"HOME", root_ + "/home"}}, "",
       root_ + "/config/Ostrowerk/Framlet/Framlet.ini"},
      {"relative XDG_CONFIG_HOME is ignored", {{"XDG_CONFIG_HOME", "config"}, {"HOME", root_ + "/home"}},
       "", root_ + "/home/.config/Ostrowerk/Framlet/Framlet.ini"},
      {"no HOME: the account's home", {}, root_ + "/account",
       root_ + "/account/.config/Ostrowerk/Framlet/Framlet.ini"},
      {"a relative HOME: the account's home", {{"HOME", "home"}}, root_ + "/account",
       root_ + "/account/.config/Ostrowerk/Framlet/Framlet.ini"},
      {"no home at all: no file, never beside the program", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    environment_.Variables = c.variables;
    TPosixHomeEnvironment environment(environment_, c.accountHome);
    const TPosixIniLocation location =
        ResolvePosixIniFilePath("Ostrowerk", root_ + "/bin/framlet", false, environment, files_);
    EXPECT_EQ(location.Path, c.expected);
    EXPECT_EQ(location.FolderProblem, TFileErrorCause::None);
    EXPECT_EQ(location.Usable(), !c.expected.empty());
    if (location.Usable()) {
      EXPECT_TRUE(files_.DirectoryExists(location.Folder));
    }
  }
  EXPECT_FALSE(files_.DirectoryExists(root_ + "/bin"));
}

// A configuration folder that cannot be made gives no settings file, and
// tells why; nothing goes beside the program instead.
TEST_F(PosixPathsTest, AConfigurationFolderThatCannotBeMadeIsToldWithItsCause) {
  WriteFile(root_ + "/file", "");
  struct Case {
    std::string config;
    TFileErrorCause cause;
  };
  const Case cases[] = {
      {"/proc/framlet-config", TFileErrorCause::NotAllowedHere},
      {root_ + "/file", TFileErrorCause::FileExists},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    environment_.Variables = {{"XDG_CONFIG_HOME", c.config}};
    const TPosixIniLocation location =
        ResolvePosixIniFilePath("Ostrowerk", root_ + "/bin/framlet", false, environment_, files_);
    EXPECT_EQ(location.FolderProblem, c.cause);
    EXPECT_EQ(location.Folder, c.config + "/Ostrowerk/Framlet");
    EXPECT_FALSE(location.Usable());
  }
}

// A configuration folder that is there but takes no new file is found at
// once, with its cause: no permission (for a user other than root), and a
// read-only mount (made in a mount namespace of a child's own where the
// system allows one).
TEST_F(PosixPathsTest, AConfigurationFolderThatTakesNoFileIsToldWithItsCause) {
  const std::string config = root_ + "/config";
  const std::string folder = config + "/Ostrowerk/Framlet";
  std::filesystem::create_directories(folder);
  environment_.Variables = {{"XDG_CONFIG_HOME", config}};
  const auto resolve = [&] {
    return ResolvePosixIniFilePath("Ostrowerk", root_ + "/bin/framlet", false, environment_, files_);
  };
  EXPECT_EQ(resolve().WriteProblem, TFileErrorCause::None);
  EXPECT_TRUE(resolve().Usable());

  bool tried = false;
  if (geteuid() != 0) {
    tried = true;
    chmod(folder.c_str(), 0555);
    const TPosixIniLocation location = resolve();
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(location.WriteProblem, TFileErrorCause::AccessDenied);
    EXPECT_FALSE(location.Usable());
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      _exit(77);
    const TPosixIniLocation location = resolve();
    _exit(location.WriteProblem == TFileErrorCause::ReadOnlyFileSystem && !location.Usable() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) != 77) {
    tried = true;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only mount was not told as one";
  }
  if (!tried) GTEST_SKIP() << "as root, without the right to make a mount namespace";
}

TEST_F(PosixPathsTest, CaptureSoundsLiveInTheUsersDataFolder) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", {{"XDG_DATA_HOME", "/data//"}, {"HOME", "/home/u"}},
       "/data/Ostrowerk/Framlet/sounds/"},
      {"relative XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
       "/home/u/.local/share/Ostrowerk/Framlet/sounds/"},
      {"no HOME either: the program's folder", {}, "/usr/bin/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    environment_.Variables = c.variables;
    EXPECT_EQ(PosixSoundFolder("Ostrowerk", "/usr/bin/framlet", environment_), c.expected);
  }
}

TEST_F(PosixPathsTest, AnOldFileBesideTheProgramIsCopiedOnceAndKept) {
  mkdir((root_ + "/bin").c_str(), 0700);
  WriteFile(root_ + "/bin/framlet.ini", "[General]\r\nDelayTime=5\r\n");
  environment_.Variables = {{"XDG_CONFIG_HOME", root_ + "/config"}};
  const std::string path =
      ResolvePosixIniFilePath("Ostrowerk", root_ + "/bin/framlet", true, environment_, files_).Path;
  EXPECT_EQ(ReadFile(path), "[General]\r\nDelayTime=5\r\n");
  EXPECT_TRUE(files_.FileExists(root_ + "/bin/framlet.ini"));
  // Later changes stay in the new file: a second start copies nothing.
  WriteFile(path, "[General]\r\nDelayTime=7\r\n");
  ResolvePosixIniFilePath("Ostrowerk", root_ + "/bin/framlet", true, environment_, files_);
  EXPECT_EQ(ReadFile(path), "[General]\r\nDelayTime=7\r\n");
}

TEST_F(PosixPathsTest, PictureFolderDefaultAndValidation) {
  environment_.Variables = {{"HOME", "/home/ann"}};
  EXPECT_EQ(PosixDefaultPictureFolder(environment_, "/home/ann/Bilder"), "/home/ann/Bilder/");
  EXPECT_EQ(PosixDefaultPictureFolder(environment_, "/home/ann/"), "/home/ann/Pictures/")
      << "the look-up answers with the home folder when no pictures folder is set up";
  EXPECT_EQ(PosixDefaultPictureFolder(environment_, ""), "/home/ann/Pictures/");
  environment_.Variables.clear();
  EXPECT_EQ(PosixDefaultPictureFolder(environment_, ""), "") << "never the root folder";
  TPosixHomeEnvironment account(environment_, "/home/bob");
  EXPECT_EQ(PosixDefaultPictureFolder(account, ""), "/home/bob/Pictures/");

  struct Case {
    const char* stored;
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/shots", "/srv/shots/"},
      {"  /srv/shots/  ", "/srv/shots/"},
      {"C:\\Pictures\\", "/home/ann/Pictures/"},
      {"shots", "/home/ann/Pictures/"},
      {"", "/home/ann/Pictures/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ValidatePosixPictureFilePath(c.stored, "/home/ann/Pictures/"), c.expected);
  }
}

TEST(LinuxLocaleTest, PosixLocalesBecomeWindowsLanguageIdentifiers) {
  struct Case {
    const char* locale;
    std::optional<std::uint16_t> id;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", 0x0407}, {"en_US.UTF-8", 0x0409}, {"C", 0x0409},
      {"POSIX", 0x0409},       {"C.UTF-8", 0x0409},     {"ru_RU.UTF-8", 0x0419},
      {"tr_TR", 0x041F},       {"ar_EG.UTF-8", 0x0C01}, {"ar", 0x0401},
      {"sr_RS.UTF-8", 0x0C1A}, {"sr_RS@latin", 0x081A}, {"hr_BA.UTF-8", 0x101A},
      {"hu_HU.UTF-8", 0x040E}, {"de_AT.UTF-8", 0x0C07}, {"xx_YY", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(WindowsLanguageIdOf(c.locale), c.id);
  }
}

// The regional formats decide, as Windows' user default locale: LC_ALL,
// then LC_TIME, then LANG; the interface language (LC_MESSAGES) never.
TEST(LinuxLocaleTest, LcAllThenLcTimeThenLang) {
  TMapEnvironment environment;
  TLinuxLocale locale(environment);
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0409") << "nothing set: the C locale";
  environment.Variables = {{"LANG", "ru_RU.UTF-8"}};
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0419");
  environment.Variables["LC_MESSAGES"] = "en_US.UTF-8";
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0419") << "Russian formats, English texts";
  environment.Variables = {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}};
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0409") << "English formats, Russian texts";
  environment.Variables["LC_TIME"] = "de_DE.UTF-8";
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0407");
  environment.Variables["LC_ALL"] = "";
  EXPECT_EQ(locale.UserDefaultLanguageText(), "0407") << "an empty variable counts as unset";
  environment.Variables["LC_ALL"] = "tr_TR.UTF-8";
  EXPECT_EQ(locale.UserDefaultLanguageText(), "041F");
  environment.Variables["LC_ALL"] = "xx_YY";
  EXPECT_EQ(locale.UserDefaultLanguageText(), "") << "an unknown language is not refused";
}

TEST_F(PosixPathsTest, PicturesFolderLookedUpAtOnceOrAheadWithTheEnvironmentAtItsStart) {
  if (system("command -v xdg-user-dir >/dev/null") != 0) {
    GTEST_SKIP() << "xdg-user-dir is not installed";
  }
  TScopedVariable config("XDG_CONFIG_HOME", ConfigNaming("first", "/srv/Bilder mit Leerzeichen"));
  {
    TLinuxPathRules rules;
    EXPECT_EQ(rules.UserPicturesFolder(), "/srv/Bilder mit Leerzeichen");
  }
  TLinuxPathRules rules;
  rules.LookUpAhead();
  // Changed after the start, as Qt's start changes variables: the answer is
  // still the one for the environment the look-up started with.
  TScopedVariable later("XDG_CONFIG_HOME", ConfigNaming("second", "/srv/Other"));
  EXPECT_EQ(rules.UserPicturesFolder(), "/srv/Bilder mit Leerzeichen");
  // Only the next question takes the answer looked up ahead.
  EXPECT_EQ(rules.UserPicturesFolder(), "/srv/Other");
}

TEST_F(PosixPathsTest, NoPicturesFolderWithoutTheLookUpProgram) {
  TScopedVariable path("PATH", root_);
  TLinuxPathRules rules;
  EXPECT_EQ(rules.UserPicturesFolder(), "");
  rules.LookUpAhead();
  EXPECT_EQ(rules.UserPicturesFolder(), "");
}

}  // namespace
