#include <gtest/gtest.h>

#include "ShellFoldersKey.h"
#include "app/IniFileLocation.h"
#include "platform/sim/SimDesktop.h"

namespace {

constexpr const char* ExePath = "C:\\Program Files\\Framlet\\Framlet.exe";
constexpr const char* OldPath = "C:\\Program Files\\Framlet\\Framlet.ini";
constexpr const char* AppData = "C:\\Users\\u\\AppData\\Roaming";
constexpr const char* NewFolder = "C:\\Users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet";
constexpr const char* NewPath = "C:\\Users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet\\Framlet.ini";

class IniFileLocationTest : public ::testing::Test {
 protected:
  std::string Resolve(bool copyOldFile = true) {
    return ResolveIniFilePath("Ostrowerk", ExePath, copyOldFile,
                              {desktop.Registry, desktop.Environment, desktop.Files});
  }
  void RegisterAppData(const std::string& folder) {
    desktop.Registry.SetString(TRegistryRoot::CurrentUser, ShellFoldersKey, "AppData", folder);
  }

  TSimDesktop desktop;
};

TEST_F(IniFileLocationTest, RegisteredFolderComesFirstAndIsCreated) {
  RegisterAppData(AppData);
  desktop.Environment.Set("APPDATA", "C:\\Elsewhere");
  EXPECT_EQ(Resolve(), NewPath);
  EXPECT_TRUE(desktop.Files.DirectoryExists(NewFolder));
}

TEST_F(IniFileLocationTest, FallsBackToTheVariableThenBesideTheExecutable) {
  struct Case {
    const char* name;
    const char* registered;  // nullptr: no value
    const char* variable;    // nullptr: not defined
    const char* expected;
  };
  const Case cases[] = {
      {"empty registry value, variable used", "", AppData, NewPath},
      {"no registry value, variable used", nullptr, AppData, NewPath},
      {"variable of blanks only", nullptr, "   ", OldPath},
      {"nothing known", nullptr, nullptr, OldPath},
      {"folder on a missing drive", "Q:\\AppData", nullptr, OldPath},
      {"trailing backslash not doubled", "C:\\Users\\u\\AppData\\Roaming\\", nullptr, NewPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimDesktop fresh;
    if (c.registered)
      fresh.Registry.SetString(TRegistryRoot::CurrentUser, ShellFoldersKey, "AppData", c.registered);
    if (c.variable) fresh.Environment.Set("APPDATA", c.variable);
    EXPECT_EQ(ResolveIniFilePath("Ostrowerk", ExePath, true,
                                 {fresh.Registry, fresh.Environment, fresh.Files}),
              c.expected);
  }
}

TEST_F(IniFileLocationTest, FolderThatCannotBeMadeGivesThePathBesideTheExecutable) {
  RegisterAppData(AppData);
  desktop.Files.ForceDirectories(AppData);
  desktop.Files.LockFolder(AppData, true);
  EXPECT_EQ(Resolve(), OldPath);
}

TEST_F(IniFileLocationTest, OldFileIsCopiedOnceAndStaysWhereItWas) {
  RegisterAppData(AppData);
  desktop.Files.WriteFile(OldPath, "[General]\r\nDelayTime=5\r\n");
  EXPECT_EQ(Resolve(), NewPath);
  EXPECT_EQ(desktop.Files.ReadFile(NewPath), "[General]\r\nDelayTime=5\r\n");
  EXPECT_TRUE(desktop.Files.FileExists(OldPath));

  // Later changes go to the new file only; the next start does not copy again.
  desktop.Files.WriteFile(NewPath, "[General]\r\nDelayTime=9\r\n");
  EXPECT_EQ(Resolve(), NewPath);
  EXPECT_EQ(desktop.Files.ReadFile(NewPath), "[General]\r\nDelayTime=9\r\n");
  EXPECT_EQ(desktop.Files.ReadFile(OldPath), "[General]\r\nDelayTime=5\r\n");
}

TEST_F(IniFileLocationTest, NoCopyWhenNotAskedOrWhenThePathsAreTheSame) {
  RegisterAppData(AppData);
  desktop.Files.WriteFile(OldPath, "old");
  EXPECT_EQ(Resolve(/*copyOldFile=*/false), NewPath);
  EXPECT_FALSE(desktop.Files.FileExists(NewPath));

  // Nothing known: the old file is the settings file itself.
  TSimDesktop fresh;
  fresh.Files.WriteFile(OldPath, "old");
  EXPECT_EQ(ResolveIniFilePath("Ostrowerk", ExePath, true,
                               {fresh.Registry, fresh.Environment, fresh.Files}),
            OldPath);
  EXPECT_EQ(fresh.Files.ReadFile(OldPath), "old");
}

}  // namespace
