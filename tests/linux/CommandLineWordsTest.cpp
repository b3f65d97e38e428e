// A command line is split into the program and its arguments as WinExec
// splits it, and nothing in it reaches a shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/LinuxSystem.h"

namespace {

TEST(CommandLineWords, SplitsAtBlanksAndKeepsQuotedStretchesWhole) {
  struct Case {
    const char* Name;
    std::string Line;
    std::vector<std::string> Words;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t ", {}},
      {"program and argument", "xdg-open /usr/share/framlet/help/en/index.html",
       {"xdg-open", "/usr/share/framlet/help/en/index.html"}},
      {"quoted path with blanks", "\"/opt/my viewer/view\" \"/home/a b/help.html\"",
       {"/opt/my viewer/view", "/home/a b/help.html"}},
      {"shell characters are plain text", "viewer $(rm -rf ~);echo `id` | cat > x",
       {"viewer", "$(rm", "-rf", "~);echo", "`id`", "|", "cat", ">", "x"}},
      {"an empty quoted word stays a word", "viewer \"\"", {"viewer", ""}},
      {"quotes join with what touches them", "a\"b c\"d", {"ab cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CommandLineWords(c.Line), c.Words);
  }
}

}  // namespace
