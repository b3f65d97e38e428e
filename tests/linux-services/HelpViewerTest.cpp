// Help in the browser: which page is found where, that the page reaches
// the opener as one argument whatever its name holds, and what the opener's
// end says about the page.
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

// An opener that fails within the decision time did not show the page; one
// that ends well, or runs beyond it, did (a browser in the foreground).
TEST_F(LinuxHelpViewerTest, TheOpenersEndWithinTheDecisionTimeTellsWhetherThePageShows) {
  constexpr auto decisionTime = 1500ms;
  const auto Deciding = THelpViewerState::Deciding;
  const auto Showing = THelpViewerState::Showing;
  const auto Failed = THelpViewerState::Failed;
  struct Case {
    const char* name;
    const char* script;  // the opener's body
    THelpViewerState decided;
  } cases[] = {
      {"ends well", "exit 0", Showing},
      {"finds no way to show it", "exit 3", Failed},
      {"killed", "kill -KILL $$", Failed},
      {"fails after a while", "sleep 0.3; exit 4", Failed},
      {"runs beyond the decision time", "sleep 2.5; exit 1", Showing},
  };
  const fs::path page = Page(root_ / "usr" / "bin" / "help", "en");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path opener = root_ / "opener";
    std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    TLinuxHelpViewer viewer(exe_.string(), opener.string(), decisionTime);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(viewer.OpenHelpPage(page.string()));
    THelpViewerState state = viewer.LastViewerState();
    while (state == Deciding && std::chrono::steady_clock::now() - started < 10s) {
      std::this_thread::sleep_for(20ms);
      state = viewer.LastViewerState();
    }
    EXPECT_EQ(state, c.decided);
    if (c.decided == Showing && std::string(c.script).starts_with("sleep")) {
      EXPECT_GE(std::chrono::steady_clock::now() - started, decisionTime);
    }
  }

  TLinuxHelpViewer missing(exe_.string(), (root_ / "no-such-opener").string(), decisionTime);
  EXPECT_EQ(missing.LastViewerState(), Showing) << "nothing started yet";
  EXPECT_FALSE(missing.OpenHelpPage(page.string()));
  EXPECT_EQ(missing.LastViewerState(), Failed);
}

}  // namespace
