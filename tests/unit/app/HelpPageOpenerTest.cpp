// The help page in the desktop's viewer: the user is told where it lies
// once when the viewer cannot show it, and never when it can.
#include <gtest/gtest.h>

#include <deque>

#include "app/HelpPageOpener.h"
#include "platform/HelpViewer.h"
#include "platform/sim/SimDesktop.h"

namespace {

// A viewer whose start and later states the test scripts.
struct TScriptedHelpViewer : IHelpViewer {
  std::string HelpPagePath(const std::string&) override { return {}; }
  bool OpenHelpPage(const std::string& page) override {
    Opened.push_back(page);
    return Starts;
  }
  THelpViewerState LastViewerState() override {
    ++Asked;
    if (States.empty()) return THelpViewerState::Showing;
    const THelpViewerState state = States.front();
    if (States.size() > 1) States.pop_front();
    return state;
  }
  bool Starts = true;
  // The answers from the first question on; the last one stays.
  std::deque<THelpViewerState> States;
  std::vector<std::string> Opened;
  int Asked = 0;
};

constexpr const char* Page = "/usr/share/framlet/help/de/index.html";
constexpr auto Deciding = THelpViewerState::Deciding;
constexpr auto Showing = THelpViewerState::Showing;
constexpr auto Failed = THelpViewerState::Failed;

TEST(HelpPageOpener, TheUserIsToldOnceWhereThePageLiesExactlyWhenTheViewerFails) {
  struct Case {
    const char* name;
    bool starts;
    std::deque<THelpViewerState> states;
    bool told;
  } cases[] = {
      {"not started", false, {}, true},
      {"fails at once", true, {Failed}, true},
      {"fails after deciding", true, {Deciding, Deciding, Deciding, Failed}, true},
      {"shows at once", true, {Showing}, false},
      {"shows after deciding", true, {Deciding, Deciding, Showing}, false},
      // Once it shows, a later end of the viewer says nothing more.
      {"shows, then ends", true, {Showing, Failed}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One simulated desktop at a time.
    TSimDesktop machine;
    TScriptedHelpViewer scripted;
    scripted.Starts = c.starts;
    scripted.States = c.states;
    {
      THelpPageOpener caseOpener(scripted, machine.Windows, machine.MessageBoxes);
      caseOpener.Open(Page, LanguageGerman);
      machine.Windows.ProcessMessagesFor(2000);
      EXPECT_EQ(machine.Windows.TimerCount(), 0) << "still asking the viewer";
    }
    EXPECT_EQ(scripted.Opened, std::vector<std::string>{Page});
    ASSERT_EQ(machine.MessageBoxes.Shown().size(), c.told ? 1u : 0u);
    if (!c.told) continue;
    const TSimMessageBox& box = machine.MessageBoxes.Shown()[0];
    EXPECT_EQ(box.Text, std::string(HelpNotShownText[LanguageGerman]) + "\r" + Page);
    EXPECT_EQ(box.Caption, std::string(ErrorCaption[LanguageGerman]));
    EXPECT_EQ(box.Flags, MessageBoxFlags::Ok | MessageBoxFlags::IconWarning);
  }
}

class HelpPageOpenerTest : public ::testing::Test {
 protected:
  TSimDesktop desktop;
  TScriptedHelpViewer viewer;
  THelpPageOpener opener{viewer, desktop.Windows, desktop.MessageBoxes};
};

TEST_F(HelpPageOpenerTest, AViewerStillDecidingIsAskedAgainAtItsIntervalUntilItDecides) {
  viewer.States = {Deciding, Deciding, Deciding, Failed};
  opener.Open(Page, LanguageEnglish);
  EXPECT_EQ(viewer.Asked, 0);
  desktop.Windows.ProcessMessagesFor(THelpPageOpener::PollIntervalMs * 3);
  EXPECT_EQ(viewer.Asked, 3);
  EXPECT_TRUE(desktop.MessageBoxes.Shown().empty());
  desktop.Windows.ProcessMessagesFor(THelpPageOpener::PollIntervalMs * 10);
  EXPECT_EQ(viewer.Asked, 4);
  ASSERT_EQ(desktop.MessageBoxes.Shown().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes.Shown()[0].Text,
            std::string(HelpNotShownText[LanguageEnglish]) + "\r" + Page);
}

TEST_F(HelpPageOpenerTest, ANewPageTakesThePlaceOfOneStillDecidingAndItsLanguage) {
  viewer.States = {Deciding};
  opener.Open(Page, LanguageGerman);
  desktop.Windows.ProcessMessagesFor(THelpPageOpener::PollIntervalMs * 2);
  viewer.States = {Failed};
  opener.Open("/help/en/index.html", LanguageEnglish);
  EXPECT_EQ(desktop.Windows.TimerCount(), 1);
  desktop.Windows.ProcessMessagesFor(THelpPageOpener::PollIntervalMs * 5);
  ASSERT_EQ(desktop.MessageBoxes.Shown().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes.Shown()[0].Text,
            std::string(HelpNotShownText[LanguageEnglish]) + "\r/help/en/index.html");
}

TEST_F(HelpPageOpenerTest, NoPageNoViewerNoMessage) {
  opener.Open("", LanguageEnglish);
  desktop.Windows.ProcessMessagesFor(1000);
  EXPECT_TRUE(viewer.Opened.empty());
  EXPECT_TRUE(desktop.MessageBoxes.Shown().empty());
}

TEST_F(HelpPageOpenerTest, TheOpenerGoneStopsAskingTheViewer) {
  viewer.States = {Deciding};
  {
    THelpPageOpener shortLived(viewer, desktop.Windows, desktop.MessageBoxes);
    shortLived.Open(Page, LanguageEnglish);
  }
  EXPECT_EQ(desktop.Windows.TimerCount(), 0);
}

}  // namespace
