#include <gtest/gtest.h>

#include "app/HelpLauncher.h"
#include "platform/sim/SimDesktop.h"

namespace {

constexpr const char* FileTypeKey = "\\SOFTWARE\\Classes\\.chm";
constexpr const char* HelpFile = "C:\\Program Files\\Framlet\\English.CHM";

class HelpLauncherTest : public ::testing::Test {
 protected:
  void Register(const std::string& className, const std::string& command) {
    desktop.Registry.SetString(TRegistryRoot::LocalMachine, FileTypeKey, "", className);
    desktop.Registry.SetString(
        TRegistryRoot::LocalMachine,
        "\\SOFTWARE\\Classes\\" + TrimmedClass(className) + "\\shell\\open\\command", "", command);
  }
  static std::string TrimmedClass(const std::string& name) {
    const std::size_t first = name.find_first_not_of(" \t\r\n");
    const std::size_t last = name.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : name.substr(first, last - first + 1);
  }
  std::string LookUp() { return LookUpHelpCommand(desktop.Registry, desktop.Environment); }

  TSimDesktop desktop;
};

TEST_F(HelpLauncherTest, RegisteredCommandsGiveTheCommandWithTheHelpFile) {
  struct Case {
    const char* name;
    const char* registered;
    const char* command;  // with HelpFile in place of its "%1"
  };
  const Case cases[] = {
      {"quoted viewer", "\"C:\\Windows\\hh.exe\" %1",
       "\"C:\\Windows\\hh.exe\" \"C:\\Program Files\\Framlet\\English.CHM\""},
      {"environment reference", "%SystemRoot%\\hh.exe %1",
       "C:\\Windows\\hh.exe \"C:\\Program Files\\Framlet\\English.CHM\""},
      {"only the first reference", "%SystemRoot%\\hh.exe %1 %SystemRoot%",
       "C:\\Windows\\hh.exe \"C:\\Program Files\\Framlet\\English.CHM\" %SystemRoot%"},
      {"undefined variable becomes empty", "%NoSuchVariable%hh.exe %1",
       "hh.exe \"C:\\Program Files\\Framlet\\English.CHM\""},
      {"two placeholders, first replaced", "viewer.exe %1 %1",
       "viewer.exe \"C:\\Program Files\\Framlet\\English.CHM\" %1"},
      {"double percent left alone", "viewer.exe %%x %1",
       "viewer.exe %%x \"C:\\Program Files\\Framlet\\English.CHM\""},
      {"single percent left alone", "viewer%.exe %1",
       "viewer%.exe \"C:\\Program Files\\Framlet\\English.CHM\""},
      // The placeholder's "%" opens no reference, so a later "%" cannot
      // swallow the help file's place.
      {"percent after the placeholder", "viewer.exe %1 /x%",
       "viewer.exe \"C:\\Program Files\\Framlet\\English.CHM\" /x%"},
      {"reference after the placeholder", "viewer.exe %1 %SystemRoot%",
       "viewer.exe \"C:\\Program Files\\Framlet\\English.CHM\" C:\\Windows"},
      // Already quoted by the registration: the bare path, no doubled quotes.
      {"placeholder already quoted", "\"C:\\windows\\hh.exe\" \"%1\"",
       "\"C:\\windows\\hh.exe\" \"C:\\Program Files\\Framlet\\English.CHM\""},
      {"trimmed", "  \t\"C:\\Windows\\hh.exe\" %1 \r\n",
       "\"C:\\Windows\\hh.exe\" \"C:\\Program Files\\Framlet\\English.CHM\""},
  };
  desktop.Environment.Set("SystemRoot", "C:\\Windows");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Register(" chm.file ", c.registered);
    EXPECT_EQ(BuildHelpCommand(LookUp(), HelpFile), c.command);
  }
}

TEST_F(HelpLauncherTest, NoUsableRegistrationGivesNoCommand) {
  EXPECT_EQ(LookUp(), "");  // nothing registered

  desktop.Registry.SetString(TRegistryRoot::LocalMachine, FileTypeKey, "", "  ");
  EXPECT_EQ(LookUp(), "");  // empty class name

  desktop.Registry.SetString(TRegistryRoot::LocalMachine, FileTypeKey, "", "chm.file");
  EXPECT_EQ(LookUp(), "");  // class without an open command

  Register("chm.file", "   ");
  EXPECT_EQ(LookUp(), "");  // empty command

  Register("chm.file", "hh.exe file.chm");
  EXPECT_EQ(LookUp(), "");  // no "%1"

  Register("chm.file", "hh.exe %1");
  desktop.Registry.SetNonString(TRegistryRoot::LocalMachine, FileTypeKey, "");
  EXPECT_EQ(LookUp(), "");  // class name not a string

  EXPECT_EQ(BuildHelpCommand("", HelpFile), "");
}

TEST_F(HelpLauncherTest, HelpFileFollowsTheLanguage) {
  EXPECT_EQ(HelpFilePathFor("C:\\Tools\\", LanguageEnglish), "C:\\Tools\\English.CHM");
  EXPECT_EQ(HelpFilePathFor("C:\\Tools\\", LanguageGerman), "C:\\Tools\\German.CHM");
}

TEST_F(HelpLauncherTest, RunHelpStartsTheCommandOnlyWhenThereIsOne) {
  RunHelp(desktop.Processes, "");
  EXPECT_TRUE(desktop.Processes.Started().empty());
  desktop.Processes.FailStart = true;  // a failed start is ignored
  RunHelp(desktop.Processes, "hh.exe \"x.chm\"");
  ASSERT_EQ(desktop.Processes.Started().size(), 1u);
  EXPECT_EQ(desktop.Processes.Started()[0].CommandLine, "hh.exe \"x.chm\"");
}

}  // namespace
