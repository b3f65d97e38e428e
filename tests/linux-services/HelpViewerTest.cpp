// Help in the browser: which page is found where, and that the page
// reaches the opener as one argument whatever its name holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "XServer.h"
#include "platform/linux/services/LinuxHelpViewer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class LinuxHelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("framlet-help-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr" / "bin");
    exe_ = root_ / "usr" / "bin" / "framlet";
    std::ofstream(exe_) << "";
    setenv("XDG_DATA_DIRS", (root_ / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_DIRS");
    fs::remove_all(root_);
  }
  fs::path Page(const fs::path& helpFolder, const std::string& language) {
    fs::create_directories(helpFolder / language);
    std::ofstream(helpFolder / language / "index.html") << "<html></html>";
    return fs::canonical(helpFolder / language / "index.html");
  }

  fs::path root_;
  fs::path exe_;
};

TEST_F(LinuxHelpViewerTest, PageIsFoundBesideTheProgramThenInShareThenInTheDataFolders) {
  TLinuxHelpViewer viewer(exe_.string());
  EXPECT_EQ(viewer.HelpPagePath("en"), "");
  const fs::path data = Page(root_ / "data" / "framlet" / "help", "en");
  EXPECT_EQ(viewer.HelpPagePath("en"), data.string());
  const fs::path installed = Page(root_ / "usr" / "share" / "framlet" / "help", "en");
  EXPECT_EQ(viewer.HelpPagePath("en"), installed.string());
  const fs::path beside = Page(root_ / "usr" / "bin" / "help", "en");
  EXPECT_EQ(viewer.HelpPagePath("en"), beside.string());
  // Each language on its own: no German page yet.
  EXPECT_EQ(viewer.HelpPagePath("de"), "");
  // A code is two letters, never a way out of the folder.
  Page(root_ / "usr" / "bin", "help");
  EXPECT_EQ(viewer.HelpPagePath("../help"), "");
  EXPECT_EQ(viewer.HelpPagePath(""), "");
}

TEST_F(LinuxHelpViewerTest, PageReachesTheOpenerAsOneArgumentWithoutAShell) {
  // A recording opener: writes each argument on a line of its own.
  const fs::path record = root_ / "opened.txt";
  const fs::path opener = root_ / "opener";
  std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                        << record.string() << ".part'\nmv '" << record.string() << ".part' '"
                        << record.string() << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  const fs::path tricky = Page(root_ / "with space; $(touch pwned) `id` \"q\" 'a'", "de");
  TLinuxHelpViewer viewer(exe_.string(), opener.string());
  ASSERT_TRUE(viewer.OpenHelpPage(tricky.string()));
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(20ms);
  const std::string lines = ReadWholeFile(record.string());
  EXPECT_EQ(lines, tricky.string() + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(root_ / "pwned"));

  TLinuxHelpViewer missingOpener(exe_.string(), (root_ / "no-such-opener").string());
  EXPECT_FALSE(missingOpener.OpenHelpPage(tricky.string()));
  EXPECT_FALSE(viewer.OpenHelpPage(""));
}

}  // namespace
