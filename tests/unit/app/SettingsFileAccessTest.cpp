#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "app/SettingsFileAccess.h"
#include "gfx/Errors.h"
#include "platform/sim/SimDesktop.h"

namespace {

constexpr const char* Folder = "C:\\Settings";
constexpr const char* Path = "C:\\Settings\\Framlet.ini";
constexpr const char* OldText = "[General]\r\nDelayTime=5\r\nMine=kept\r\n\r\n";

// The simulated files, but one path that exists and cannot be opened (a
// file locked by another program).
class TFilesWithLockedFile : public IFileSystem {
 public:
  TFilesWithLockedFile(TSimFileSystem& files, std::string locked)
      : files_(files), locked_(std::move(locked)) {}
  bool DirectoryExists(const std::string& path) override { return files_.DirectoryExists(path); }
  bool FileExists(const std::string& path) override {
    return path == locked_ || files_.FileExists(path);
  }
  bool ForceDirectories(const std::string& path) override { return files_.ForceDirectories(path); }
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override {
    return files_.CopyOneFile(from, to, failIfExists);
  }
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override {
    return files_.FindFiles(pattern);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return files_.RenameFile(from, to);
  }
  std::string ExePath() override { return files_.ExePath(); }

 private:
  TSimFileSystem& files_;
  std::string locked_;
};

class SettingsFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop.Files.WriteFile(Path, OldText); }

  TSimDesktop desktop;
  TSettingsFileAccess access{desktop.Files};
};

TEST_F(SettingsFileAccessTest, LoadsMissingAndExistingFiles) {
  EXPECT_EQ(access.Load("C:\\Settings\\None.ini").State, TSettingsFileState::Missing);
  const TSettingsFileContents loaded = access.Load(Path);
  EXPECT_EQ(loaded.State, TSettingsFileState::Loaded);
  EXPECT_EQ(loaded.Text, OldText);

  desktop.Files.WriteFile(Path,
                          "[General]\r\nPictureFilePath=C:\\Gr\xF6\xDF"
                          "e\r\n");
  EXPECT_EQ(access.Load(Path).Text, "[General]\r\nPictureFilePath=C:\\Größe\r\n");
}

TEST_F(SettingsFileAccessTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  access.Save(Path, "[General]\r\nDelayTime=7\r\n\r\n");
  EXPECT_EQ(desktop.Files.ReadFile(Path), "[General]\r\nDelayTime=7\r\n\r\n");
  EXPECT_FALSE(desktop.Files.FileExists(TSettingsFileAccess::TemporaryPathFor(Path)));

  access.Save("C:\\Settings\\New.ini", "x");  // a file that did not exist
  EXPECT_EQ(desktop.Files.ReadFile("C:\\Settings\\New.ini"), "x");
}

TEST_F(SettingsFileAccessTest, FailedSaveLeavesTheOldFileWhole) {
  struct Case {
    const char* name;
    void (*arrange)(TSimFileSystem&);
  };
  const Case cases[] = {
      {"read-only folder", [](TSimFileSystem& files) { files.LockFolder(Folder, true); }},
      {"read-only file", [](TSimFileSystem& files) { files.SetReadOnly(Path, true); }},
      {"temporary file cannot be created",
       [](TSimFileSystem& files) {
         files.ForceDirectories(TSettingsFileAccess::TemporaryPathFor(Path));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimDesktop fresh;
    fresh.Files.WriteFile(Path, OldText);
    c.arrange(fresh.Files);
    TSettingsFileAccess freshAccess(fresh.Files);
    EXPECT_THROW(freshAccess.Save(Path, "new"), EStreamError);
    EXPECT_EQ(fresh.Files.ReadFile(Path), OldText);
    EXPECT_FALSE(fresh.Files.FileExists(TSettingsFileAccess::TemporaryPathFor(Path)));
  }
}

TEST_F(SettingsFileAccessTest, FileThatCannotBeReadGivesDefaultsAndIsNotReplaced) {
  const std::string locked = "C:\\Settings\\Locked.ini";
  TFilesWithLockedFile files(desktop.Files, locked);
  TSettingsFileAccess lockedAccess(files);
  EXPECT_EQ(lockedAccess.Load(locked).State, TSettingsFileState::Unreadable);

  TAppSettings settings;
  ReadGeneralSettings(lockedAccess, locked, "C:\\", settings);
  EXPECT_FALSE(settings.FirstRun);  // an earlier run made the file
  EXPECT_TRUE(settings.SaveSettings);
  WriteGeneralSettings(lockedAccess, locked, settings);
  WriteMagnifierSettings(lockedAccess, locked, true, settings.MagnifierSettings, 1, 2);
  EXPECT_FALSE(desktop.Files.FileExists(locked));
  EXPECT_FALSE(desktop.Files.FileExists(TSettingsFileAccess::TemporaryPathFor(locked)));
}

}  // namespace
