#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "app/SettingsFileAccess.h"
#include "gfx/Errors.h"
#include "platform/SafeFileWrite.h"
#include "platform/sim/SimDesktop.h"
#include "support/FilesThatAlsoExist.h"

namespace {

constexpr const char* Folder = "C:\\Settings";
constexpr const char* SettingsFilePath = "C:\\Settings\\Framlet.ini";
constexpr const char* OldText = "[General]\r\nDelayTime=5\r\nMine=kept\r\n\r\n";

class SettingsFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop.Files.WriteFile(SettingsFilePath, OldText); }

  TSimDesktop desktop;
  TSettingsFileAccess access{desktop.Files};
};

TEST_F(SettingsFileAccessTest, LoadsMissingAndExistingFiles) {
  EXPECT_EQ(access.Load("C:\\Settings\\None.ini").State, TSettingsFileState::Missing);
  const TSettingsFileContents loaded = access.Load(SettingsFilePath);
  EXPECT_EQ(loaded.State, TSettingsFileState::Loaded);
  EXPECT_EQ(loaded.Text, OldText);

  desktop.Files.WriteFile(SettingsFilePath,
                          "[General]\r\nPictureFilePath=C:\\Gr\xF6\xDF"
                          "e\r\n");
  EXPECT_EQ(access.Load(SettingsFilePath).Text, "[General]\r\nPictureFilePath=C:\\Größe\r\n");
}

TEST_F(SettingsFileAccessTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  access.Save(SettingsFilePath, "[General]\r\nDelayTime=7\r\n\r\n");
  EXPECT_EQ(desktop.Files.ReadFile(SettingsFilePath), "[General]\r\nDelayTime=7\r\n\r\n");
  EXPECT_FALSE(desktop.Files.FileExists(FirstTemporaryPathFor(SettingsFilePath)));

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
      {"read-only file", [](TSimFileSystem& files) { files.SetReadOnly(SettingsFilePath, true); }},
      {"disk full", [](TSimFileSystem& files) { files.SetFreeSpace(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimDesktop fresh;
    fresh.Files.WriteFile(SettingsFilePath, OldText);
    c.arrange(fresh.Files);
    TSettingsFileAccess freshAccess(fresh.Files);
    EXPECT_THROW(freshAccess.Save(SettingsFilePath, "a longer text"), EStreamError);
    EXPECT_EQ(fresh.Files.ReadFile(SettingsFilePath), OldText);
    EXPECT_FALSE(fresh.Files.FileExists(FirstTemporaryPathFor(SettingsFilePath)));
  }
}

// Windows editors save "Unicode" text as UTF-16 with a byte-order mark.
std::string AsUtf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

TEST_F(SettingsFileAccessTest, Utf16FileIsReadAndRewrittenAsUtf8KeepingEverything) {
  const std::string text =
      "[General]\r\nFirstRun=0\r\nDelayTime=5\r\nSaveBmpFile=1\r\nLanguage=1\r\n"
      "PictureFilePath=D:\\Shots\\\r\nMine=kept\r\n\r\n"
      "[Magnifier]\r\nMagnification=9\r\n\r\n[Other]\r\nKey=Value\r\n";
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
    TSimDesktop fresh;
    fresh.Files.WriteFile(SettingsFilePath, AsUtf16(text, bigEndian));
    TSettingsFileAccess freshAccess(fresh.Files);

    TAppSettings settings;
    ReadGeneralSettings(freshAccess, SettingsFilePath, "C:\\", settings);
    EXPECT_FALSE(settings.FirstRun);
    EXPECT_EQ(settings.DelayTime, 5);
    EXPECT_TRUE(settings.SaveBmpFile);
    EXPECT_EQ(settings.Language, 1);
    EXPECT_EQ(settings.PictureFilePath, "D:\\Shots\\");
    TMagnifierSettings magnifier;
    ReadMagnifierSettings(freshAccess, SettingsFilePath, magnifier);
    EXPECT_EQ(magnifier.Magnification, 9);

    WriteGeneralSettings(freshAccess, SettingsFilePath, settings);
    const std::string written = fresh.Files.ReadFile(SettingsFilePath);
    EXPECT_EQ(written.find('\0'), std::string::npos);
    EXPECT_NE(written.find("[General]\r\nFirstRun=0\r\n"), std::string::npos);
    EXPECT_NE(written.find("DelayTime=5\r\n"), std::string::npos);
    EXPECT_NE(written.find("PictureFilePath=D:\\Shots\\\r\n"), std::string::npos);
    EXPECT_NE(written.find("Mine=kept\r\n"), std::string::npos);
    EXPECT_NE(written.find("[Magnifier]\r\nMagnification=9\r\n"), std::string::npos);
    EXPECT_NE(written.find("[Other]\r\nKey=Value\r\n"), std::string::npos);
  }
}

// Whatever holds the first temporary name (a user's file, a folder) stays;
// the write takes the next free name.
TEST_F(SettingsFileAccessTest, SaveNeverTouchesWhatHoldsATemporaryName) {
  const std::string temporary = FirstTemporaryPathFor(SettingsFilePath);
  desktop.Files.WriteFile(temporary, "mine");
  desktop.Files.ForceDirectories(std::string(SettingsFilePath) + ".1.tmp");
  access.Save(SettingsFilePath, "new");
  EXPECT_EQ(desktop.Files.ReadFile(SettingsFilePath), "new");
  EXPECT_EQ(desktop.Files.ReadFile(temporary), "mine");
  EXPECT_TRUE(desktop.Files.DirectoryExists(std::string(SettingsFilePath) + ".1.tmp"));
  EXPECT_FALSE(desktop.Files.FileExists(std::string(SettingsFilePath) + ".2.tmp"));
}

TEST_F(SettingsFileAccessTest, FailedSaveNamesTheFileAndTheCause) {
  desktop.Files.SetFreeSpace(3);
  try {
    access.Save(SettingsFilePath, "[General]\r\nDelayTime=7\r\n");
    ADD_FAILURE() << "saved";
  } catch (const EWriteError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot write file \"C:\\Settings\\Framlet.ini\". The disk is full.");
  }
  EXPECT_EQ(desktop.Files.ReadFile(SettingsFilePath), OldText);
}

TEST_F(SettingsFileAccessTest, FileThatCannotBeReadGivesDefaultsAndIsNotReplaced) {
  const std::string locked = "C:\\Settings\\Locked.ini";
  // There and unreadable, as a file locked by another program.
  TFilesThatAlsoExist files(desktop.Files, [&](const std::string& path) { return path == locked; });
  TSettingsFileAccess lockedAccess(files);
  EXPECT_EQ(lockedAccess.Load(locked).State, TSettingsFileState::Unreadable);

  TAppSettings settings;
  ReadGeneralSettings(lockedAccess, locked, "C:\\", settings);
  EXPECT_FALSE(settings.FirstRun);  // an earlier run made the file
  EXPECT_TRUE(settings.SaveSettings);
  WriteGeneralSettings(lockedAccess, locked, settings);
  WriteMagnifierSettings(lockedAccess, locked, true, settings.MagnifierSettings, 1, 2);
  EXPECT_FALSE(desktop.Files.FileExists(locked));
  EXPECT_FALSE(desktop.Files.FileExists(FirstTemporaryPathFor(locked)));
}

}  // namespace
