// TTimer on the virtual clock, and the hint timing of the application.

#include <gtest/gtest.h>

#include "gfx/Errors.h"
#include "platform/sim/SimDesktop.h"
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/Image.h"
#include "ui/Timer.h"

namespace {

struct TimerFixture : testing::Test {
  TSimDesktop sim;
  TApplication application{sim.Platform()};
  TForm& form = application.CreateForm<TForm>();
  std::vector<std::uint64_t> ticks;
};

TEST_F(TimerFixture, TimerRunsOnlyWhileEnabledWithAHandler) {
  auto* timer = new TTimer(&form);
  timer->SetInterval(10);
  timer->SetEnabled(false);
  timer->SetOnTimer([&](TObject*) { ticks.push_back(sim.Clock.TickCount()); });
  sim.Windows.AdvanceTime(30);
  EXPECT_TRUE(ticks.empty());
  timer->SetEnabled(true);
  sim.Windows.AdvanceTime(30);
  timer->SetOnTimer(nullptr);
  sim.Windows.AdvanceTime(30);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{40, 50, 60}));
  EXPECT_FALSE(timer->Running());
}

TEST_F(TimerFixture, OneShotTimerDisablesItselfAndNewIntervalRestarts) {
  auto* timer = new TTimer(&form);
  timer->SetInterval(1000);
  timer->SetOnTimer([&](TObject* sender) {
    static_cast<TTimer*>(sender)->SetEnabled(false);
    ticks.push_back(sim.Clock.TickCount());
  });
  sim.Windows.AdvanceTime(600);
  timer->SetInterval(500);  // counts from now
  sim.Windows.AdvanceTime(2000);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1100}));
}

TEST_F(TimerFixture, DestroyedTimerStopsAndExceptionsAreShown) {
  auto* failing = new TTimer(&form);
  failing->SetInterval(10);
  failing->SetOnTimer([](TObject*) { throw Exception("Tick failed"); });
  sim.Windows.AdvanceTime(20);
  EXPECT_EQ(sim.MessageBoxes.Shown().size(), 2u);
  delete failing;
  sim.Windows.AdvanceTime(100);
  EXPECT_EQ(sim.MessageBoxes.Shown().size(), 2u);
  EXPECT_EQ(sim.Windows.TimerCount(), 0);
}

TEST(TimerWithoutForm, RefusesToRunWithoutAnApplication) {
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  timer.SetOnTimer([](TObject*) {});
  EXPECT_THROW(timer.SetEnabled(true), Exception);
}

// A form with an image whose hint shows when the image asks for it.
struct HintFixture : testing::Test {
  TSimDesktop sim;
  TApplication application{sim.Platform()};
  TForm& form = application.CreateForm<TForm>();
  TImage* image = new TImage(&form);
  TImage* other = new TImage(&form);

  void SetUp() override {
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetBounds(0, 0, 400, 300);
    image->SetParent(&form);
    image->SetBounds(0, 0, 200, 300);
    image->SetHint("Selected desktop region captured.");
    image->SetShowHint(false);
    other->SetParent(&form);
    other->SetBounds(200, 0, 200, 300);
    other->SetHint("Other|Long other");
    other->SetShowHint(true);
    application.HintPause = 10;
    application.HintShortPause = 10;
    application.HintHidePause = 1000;
    form.Show();
  }

  std::vector<std::pair<bool, double>> History() const {
    std::vector<std::pair<bool, double>> events;
    for (const TSimHintEvent& event : sim.Windows.HintHistory()) events.push_back({event.Shown, event.AtMs});
    return events;
  }
};

TEST_F(HintFixture, ActivatedHintShowsBelowThePointAndHidesAfterTheHidePause) {
  sim.Windows.MouseMove({50, 60});
  image->SetShowHint(true);
  application.ActivateHint({50, 60});
  EXPECT_TRUE(sim.Windows.HintVisible());
  EXPECT_EQ(sim.Windows.HintText(), "Selected desktop region captured.");
  EXPECT_EQ(sim.Windows.HintPosition(), (TPoint{50, 60 + TApplication::HintOffsetY}));
  sim.Windows.MouseMove({52, 57});  // inside the control: the hint stays
  sim.Windows.AdvanceTime(999);
  EXPECT_TRUE(sim.Windows.HintVisible());
  sim.Windows.AdvanceTime(1);
  EXPECT_FALSE(sim.Windows.HintVisible());
  EXPECT_EQ(History(), (std::vector<std::pair<bool, double>>{{true, 0}, {false, 1000}}));
  sim.Windows.AdvanceTime(5000);
  EXPECT_EQ(sim.Windows.HintHistory().size(), 2u);  // not shown again while the mouse stays
}

TEST_F(HintFixture, ActivateHintShowsNothingForAControlWithoutHints) {
  application.ActivateHint({50, 60});
  EXPECT_FALSE(sim.Windows.HintVisible());
  image->SetHint("");
  image->SetShowHint(true);
  application.ActivateHint({50, 60});
  EXPECT_FALSE(sim.Windows.HintVisible());
}

TEST_F(HintFixture, SwitchingHintsOffOrPressingAButtonHidesTheHint) {
  struct Case {
    const char* name;
    std::function<void(HintFixture&)> action;
  } cases[] = {
      {"hints off", [](HintFixture& f) { f.image->SetShowHint(false); }},
      {"mouse down", [](HintFixture& f) { f.sim.Windows.MouseDown(TMouseButton::mbLeft, {50, 60}); }},
      {"key down", [](HintFixture& f) { f.sim.Windows.Key(vkShift); }},
      {"mouse leaves the program", [](HintFixture& f) { f.sim.Windows.MouseMove({500, 10}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.Windows.MouseMove({50, 60});
    image->SetShowHint(true);
    application.ActivateHint({50, 60});
    ASSERT_TRUE(sim.Windows.HintVisible());
    c.action(*this);
    EXPECT_FALSE(sim.Windows.HintVisible());
    sim.Windows.MouseUp(TMouseButton::mbLeft, {500, 10});
    image->SetShowHint(false);
  }
}

TEST_F(HintFixture, RestingMouseShowsTheHintAfterTheHintPauseAndMovingOnAfterTheShortPause) {
  application.HintPause = 100;
  application.HintShortPause = 50;
  image->SetShowHint(true);
  sim.Windows.MouseMove({250, 10});  // the other image
  sim.Windows.AdvanceTime(99);
  EXPECT_FALSE(sim.Windows.HintVisible());
  sim.Windows.AdvanceTime(1);
  EXPECT_EQ(sim.Windows.HintText(), "Other");  // the short hint
  EXPECT_EQ(application.Hint(), "Long other");
  sim.Windows.MouseMove({50, 10});  // onto the first image
  EXPECT_FALSE(sim.Windows.HintVisible());
  sim.Windows.AdvanceTime(50);
  EXPECT_EQ(sim.Windows.HintText(), "Selected desktop region captured.");
  EXPECT_EQ(History(), (std::vector<std::pair<bool, double>>{{true, 100}, {false, 100}, {true, 150}}));
}

TEST_F(HintFixture, FormHintShowsOverControlsThatInheritShowHint) {
  TForm& magnifier = application.CreateForm<TForm>();
  magnifier.SetBorderStyle(TFormBorderStyle::bsNone);
  magnifier.SetBounds(500, 0, 264, 289);
  magnifier.SetHint("Set magnification (1x..12x):");
  magnifier.SetShowHint(true);
  auto* view = new TImage(&magnifier);
  view->SetParent(&magnifier);
  view->SetBounds(0, 0, 264, 264);
  magnifier.Show();
  sim.Windows.MouseMove({600, 100});
  sim.Windows.AdvanceTime(10);
  EXPECT_EQ(sim.Windows.HintText(), "Set magnification (1x..12x):");
  EXPECT_EQ(application.Hint(), "Set magnification (1x..12x):");
}

TEST_F(HintFixture, OnHintRunsOnEveryChangeOfTheHintText) {
  std::vector<std::string> hints;
  application.OnHint = [&](TObject*) { hints.push_back(application.Hint()); };
  sim.Windows.MouseMove({250, 10});
  sim.Windows.MouseMove({260, 10});
  sim.Windows.MouseMove({50, 10});
  sim.Windows.MouseMove({500, 10});
  EXPECT_EQ(hints, (std::vector<std::string>{"Long other", "Selected desktop region captured.", ""}));
}

TEST(HintText, ShortAndLongParts) {
  EXPECT_EQ(GetShortHint("Short|Long"), "Short");
  EXPECT_EQ(GetLongHint("Short|Long"), "Long");
  EXPECT_EQ(GetShortHint("C:\\Pictures\\"), "C:\\Pictures\\");
  EXPECT_EQ(GetLongHint("C:\\Pictures\\"), "C:\\Pictures\\");
}

}  // namespace
