#include <gtest/gtest.h>

#include "app/AppPaths.h"
#include "platform/sim/SimDesktop.h"

namespace {

TEST(AppPathsTest, SplitExePathGivesFolderAndBaseName) {
  struct Case {
    const char* exePath;
    const char* folder;
    const char* baseName;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Framlet\\Framlet.exe", "C:\\Program Files\\Framlet\\", "Framlet"},
      {"C:\\Tools\\Framlet.v2.exe", "C:\\Tools\\", "Framlet.v2"},  // only the last dot
      {"C:\\Tools.d\\Framlet", "C:\\Tools.d\\", "Framlet"},        // a dot in the folder only
      {"D:\\Framlet.EXE", "D:\\", "Framlet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exePath);
    const TExePathParts parts = SplitExePath(c.exePath);
    EXPECT_EQ(parts.ProgramFolder, c.folder);
    EXPECT_EQ(parts.ExeBaseName, c.baseName);
  }
}

TEST(AppPathsTest, IsDriveSpecAcceptsOneLetterAndColonOnly) {
  struct Case {
    const char* text;
    bool drive;
  };
  const Case cases[] = {
      {"C:", true}, {"c:", true},  {"  z:  ", true}, {"C:\\", false}, {"C", false},  {":", false},
      {"", false},  {"1:", false}, {"CC:", false},   {"\\\\", false}, {"ä:", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsDriveSpec(c.text), c.drive);
  }
}

TEST(AppPathsTest, FolderBrowserGetsFoldersWithoutTheirFinalBackslash) {
  struct Case {
    const char* folder;
    const char* forBrowser;
  };
  const Case cases[] = {
      {"C:\\Grabs\\", "C:\\Grabs"},
      {"C:\\Grabs", "C:\\Grabs"},
      {"D:\\My Pictures\\Shots\\\\", "D:\\My Pictures\\Shots"},
      {"C:\\", "C:\\"},  // a drive root keeps its backslash
      {"c:", "c:\\"},
      {"\\\\server\\share\\", "\\\\server\\share"},
      {"\\", "\\"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(FolderPathForBrowser(c.folder), c.forBrowser);
  }
}

TEST(AppPathsTest, HomeDriveFallsBackToSystemDriveThenC) {
  struct Case {
    const char* name;
    const char* homeDrive;  // nullptr: not defined
    const char* systemDrive;
    const char* expected;
  };
  const Case cases[] = {
      {"home drive", "D:", "E:", "D:"},
      {"home drive lower case with blanks", " d: ", "E:", "D:"},
      {"home drive a share", "\\\\server", "E:", "E:"},
      {"home drive empty", "", "E:", "E:"},
      {"home drive undefined", nullptr, "E:", "E:"},
      {"neither", "x", "C:\\", "C:"},
      {"nothing defined", nullptr, nullptr, "C:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimEnvironment environment;
    if (c.homeDrive) environment.Set("HOMEDRIVE", c.homeDrive);
    if (c.systemDrive) environment.Set("SystemDrive", c.systemDrive);
    EXPECT_EQ(ResolveHomeDrive(environment), c.expected);
  }
}

TEST(AppPathsTest, PictureFilePathIsValidatedAgainstExistingDrives) {
  TSimDesktop desktop;
  desktop.Files.AddDrive('D');
  struct Case {
    const char* stored;
    const char* expected;
  };
  const Case cases[] = {
      {"d:\\shots", "D:\\shots\\"},  // letter upper-cased, backslash appended
      {"D:\\shots\\", "D:\\shots\\"},
      {"  d:\\with blanks  ", "D:\\with blanks\\"},
      {"D:", "D:\\"},
      {"D:\\missing\\folder", "D:\\missing\\folder\\"},  // only the drive's root must exist
      {"shots", "C:\\"},                                 // no drive
      {"\\\\server\\share", "C:\\"},
      {"Q:\\shots", "C:\\"},  // no such drive
      {"", "C:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ValidatePictureFilePath(c.stored, "C:\\", desktop.Files), c.expected);
  }
}

TEST(AppPathsTest, HelpPathsFollowTheLanguage) {
  TAppPaths paths;
  paths.ProgramFolder = "C:\\Program Files\\Framlet\\";
  paths.HelpCommandTemplate = "\"C:\\Windows\\hh.exe\" %1";
  DeriveHelpPaths(paths, LanguageGerman);
  EXPECT_EQ(paths.HelpFilePath, "C:\\Program Files\\Framlet\\German.CHM");
  EXPECT_EQ(paths.HelpCommand,
            "\"C:\\Windows\\hh.exe\" \"C:\\Program Files\\Framlet\\German.CHM\"");
  paths.HelpCommandTemplate.clear();
  DeriveHelpPaths(paths, LanguageEnglish);
  EXPECT_EQ(paths.HelpFilePath, "C:\\Program Files\\Framlet\\English.CHM");
  EXPECT_EQ(paths.HelpCommand, "");
}

}  // namespace
