// Windows, input routing, popup menus, hints, timers and the event loop of
// the simulated desktop, seen through a recording window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimDesktop.h"

namespace {

// Records what a window receives, one line per event.
class TRecorder : public IWindowEvents {
 public:
  std::vector<std::string> Log;
  bool TakeKeys = false;
  TColor Fill = RGB(1, 2, 3);

  void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) override {
    canvas.FillRect(dirty, Fill);
    Log.push_back("paint");
  }
  void PeerMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Log.push_back("down " + Name(button) + Shift(shift) + At(x, y));
  }
  void PeerMouseMove(TShiftState shift, int x, int y) override { Log.push_back("move" + Shift(shift) + At(x, y)); }
  void PeerMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    Log.push_back("up " + Name(button) + Shift(shift) + At(x, y));
  }
  void PeerMouseWheel(TShiftState, int delta, TPoint) override { Log.push_back("wheel " + std::to_string(delta)); }
  void PeerMouseLeave() override { Log.push_back("leave"); }
  bool PeerKeyDown(TKey key, TShiftState shift) override {
    Log.push_back("keydown " + std::to_string(key) + Shift(shift));
    return TakeKeys;
  }
  void PeerKeyUp(TKey key, TShiftState) override { Log.push_back("keyup " + std::to_string(key)); }
  void PeerKeyPress(char16_t character) override { Log.push_back("char " + std::to_string(int(character))); }
  void PeerCloseRequest() override { Log.push_back("close"); }
  void PeerMoved(const TRect& bounds) override { Log.push_back("moved" + At(bounds.Left, bounds.Top)); }

 private:
  static std::string Name(TMouseButton button) {
    return button == TMouseButton::mbLeft ? "left" : button == TMouseButton::mbRight ? "right" : "middle";
  }
  static std::string Shift(TShiftState shift) {
    static const char* names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string text;
    for (int i = 0; i < 7; ++i)
      if (shift.Contains(TShiftStateFlag(i))) text += std::string(" ") + names[i];
    return text;
  }
  static std::string At(int x, int y) {
    std::string text = " ";
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    return text;
  }
};

struct WindowSystemTest : testing::Test {
  TSimDesktop sim;
  TRecorder mainEvents;
  TRecorder toolEvents;
  std::unique_ptr<IWindowPeer> main = sim.Windows.CreateWindowPeer(mainEvents);
  std::unique_ptr<IWindowPeer> tool = sim.Windows.CreateWindowPeer(toolEvents);

  void SetUp() override {
    main->SetBorder(TFormBorderStyle::bsNone, {});
    main->SetBounds(Rect(-100, 0, 300, 200));  // starts left of the primary monitor
    tool->SetBorder(TFormBorderStyle::bsSingle, {});
    tool->SetBounds(Rect(0, 0, 50, 50));
    tool->SetFormStyle(TFormStyle::fsStayOnTop);
    main->SetVisible(true);
    tool->SetVisible(true);
    mainEvents.Log.clear();
    toolEvents.Log.clear();
  }
};

TEST_F(WindowSystemTest, FramedWindowHasItsClientBelowTheCaption) {
  EXPECT_EQ(main->ClientOrigin(), (TPoint{-100, 0}));
  EXPECT_EQ(main->ClientSize(), (TSize{400, 200}));
  EXPECT_EQ(tool->ClientOrigin(), (TPoint{3, 22}));
  tool->SetClientSize(264, 289);
  EXPECT_EQ(tool->Bounds(), Rect(0, 0, 270, 314));
  EXPECT_EQ(tool->ClientSize(), (TSize{264, 289}));
}

TEST_F(WindowSystemTest, MouseGoesToTheTopmostWindowInClientCoordinates) {
  sim.Windows.MouseDown(TMouseButton::mbLeft, {10, 30});  // inside the stay-on-top tool
  sim.Windows.MouseUp(TMouseButton::mbLeft, {10, 30});
  sim.Windows.Click(TMouseButton::mbRight, {-100, 100}, {TShiftStateFlag::ssCtrl});
  const std::vector<std::string> toolLog = {"down left Left 7,8", "up left 7,8"};
  const std::vector<std::string> mainLog = {"down right Ctrl Right 0,100", "up right Ctrl 0,100"};
  EXPECT_EQ(toolEvents.Log, toolLog);
  EXPECT_EQ(mainEvents.Log, mainLog);
  EXPECT_EQ(sim.Platform().Mouse.CursorPos(), (TPoint{-100, 100}));
}

TEST_F(WindowSystemTest, SecondPressOfADoubleClickCarriesDouble) {
  sim.Windows.DoubleClick(TMouseButton::mbLeft, {100, 100});
  const std::vector<std::string> expected = {"down left Left 200,100", "up left 200,100",
                                             "down left Left Double 200,100", "up left 200,100"};
  EXPECT_EQ(mainEvents.Log, expected);
}

TEST_F(WindowSystemTest, PressedWindowKeepsTheMouseUntilRelease) {
  sim.Windows.MouseDown(TMouseButton::mbLeft, {100, 100});
  sim.Windows.MouseMove({20, 30});  // over the tool window, but captured
  sim.Windows.MouseMove({500, -20}, {TShiftStateFlag::ssShift});  // off the desktop
  sim.Windows.MouseUp(TMouseButton::mbLeft, {500, -20});
  sim.Windows.MouseMove({20, 30});
  const std::vector<std::string> mainLog = {"down left Left 200,100", "move Left 120,30",
                                            "move Shift Left 600,-20", "up left 600,-20", "leave"};
  EXPECT_EQ(mainEvents.Log, mainLog);
  EXPECT_EQ(toolEvents.Log, std::vector<std::string>{"move 17,8"});
}

TEST_F(WindowSystemTest, ClickOnTheTitleBarReachesNoHandler) {
  sim.Windows.Click(TMouseButton::mbLeft, {10, 5});
  EXPECT_TRUE(toolEvents.Log.empty());
  EXPECT_TRUE(mainEvents.Log.empty());
}

TEST_F(WindowSystemTest, KeysGoToTheFocusedWindowAndShortcutsSwallowTheCharacter) {
  sim.Windows.FocusWindow(static_cast<TSimWindow&>(*main));
  mainEvents.TakeKeys = true;
  sim.Windows.Type(u'x');
  mainEvents.TakeKeys = false;
  sim.Windows.Type(u'X');
  sim.Windows.Type(u'+');
  sim.Windows.Type(27);
  const std::vector<std::string> expected = {
      "keydown 88", "keyup 88", "keydown 88 Shift", "char 88", "keyup 88", "keydown 187 Shift", "char 43",
      "keyup 187", "keydown 27", "char 27", "keyup 27"};
  EXPECT_EQ(mainEvents.Log, expected);
}

TEST_F(WindowSystemTest, ShowingFocusesAndHidingTheLastWindowDeactivates) {
  struct TAppEvents : IApplicationEvents {
    std::vector<std::string> log;
    void PeerApplicationActivate() override { log.push_back("activate"); }
    void PeerApplicationDeactivate() override { log.push_back("deactivate"); }
  } appEvents;
  sim.Windows.SetApplicationEvents(&appEvents);
  EXPECT_EQ(sim.Windows.FocusedWindow(), tool.get());
  tool->SetVisible(false);
  EXPECT_EQ(sim.Windows.FocusedWindow(), main.get());
  main->SetVisible(false);
  EXPECT_FALSE(sim.Windows.ApplicationActive());
  main->SetVisible(true);
  EXPECT_TRUE(sim.Windows.ApplicationActive());
  EXPECT_EQ(appEvents.log, (std::vector<std::string>{"deactivate", "activate"}));
  sim.Windows.SetApplicationEvents(nullptr);
}

TEST_F(WindowSystemTest, PictureIsPaintedOnDemandFromTheInvalidArea) {
  auto& window = static_cast<TSimWindow&>(*main);
  EXPECT_EQ(window.Picture().Pixel(5, 5), RGB(1, 2, 3));
  EXPECT_EQ(mainEvents.Log, std::vector<std::string>{"paint"});
  window.Picture();
  EXPECT_EQ(mainEvents.Log.size(), 1u);  // nothing invalid, nothing painted
  mainEvents.Fill = clWhite;
  main->Invalidate(Rect(0, 0, 2, 2));
  main->Update();
  EXPECT_EQ(window.UpdateCount(), 1);
  EXPECT_EQ(window.Picture().Pixel(1, 1), clWhite);
  EXPECT_EQ(window.Picture().Pixel(5, 5), RGB(1, 2, 3));
}

TEST_F(WindowSystemTest, ZOrderPutsStayOnTopFirstAndBringToFrontWithinItsGroup) {
  EXPECT_EQ(sim.Windows.ZOrder(), (std::vector<TSimWindow*>{static_cast<TSimWindow*>(tool.get()),
                                                           static_cast<TSimWindow*>(main.get())}));
  tool->SetFormStyle(TFormStyle::fsNormal);
  main->BringToFront();
  EXPECT_EQ(sim.Windows.WindowAt({10, 30}), main.get());
}

TEST_F(WindowSystemTest, UserMovesAndClosesWindows) {
  auto& window = static_cast<TSimWindow&>(*tool);
  sim.Windows.MoveWindowByUser(window, {40, -10});
  sim.Windows.CloseByUser(window);
  EXPECT_EQ(tool->Bounds(), Rect(40, -10, 90, 40));
  EXPECT_EQ(toolEvents.Log, (std::vector<std::string>{"moved 40,-10", "close"}));
}

TMenuEntry Entry(int id, const std::string& caption, const std::string& shortCut = "") {
  TMenuEntry entry;
  entry.Id = id;
  entry.Caption = caption;
  entry.ShortCutText = shortCut;
  return entry;
}

struct MenuTest : WindowSystemTest {
  std::vector<std::string> log;
  std::vector<TMenuEntry> items;

  void SetUp() override {
    WindowSystemTest::SetUp();
    TMenuEntry delay = Entry(2, "&Delay time");
    delay.Items = {Entry(3, "  0 s"), Entry(4, "  5 s")};
    TMenuEntry off = Entry(5, "Off");
    off.Enabled = false;
    items = {Entry(1, "&Help", "F1"), delay, Entry(6, "-"), off};
  }

  TPopupMenuCallbacks Callbacks() {
    TPopupMenuCallbacks callbacks;
    callbacks.OnHighlight = [this](int id) { log.push_back("highlight " + std::to_string(id)); };
    callbacks.OnSubmenuOpen = [this](int id) {
      log.push_back("submenu " + std::to_string(id));
      std::vector<TMenuEntry> refreshed = {Entry(3, "  0 s"), Entry(4, "  5 s")};
      refreshed[1].Checked = true;
      return refreshed;
    };
    callbacks.OnChoose = [this](int id) { log.push_back("choose " + std::to_string(id)); };
    return callbacks;
  }
};

TEST_F(MenuTest, ChoosingInASubmenuOpensItHighlightsAndChoosesAfterClosing) {
  main->ShowPopupMenu(items, {150, 80}, TPopupAlignment::paCenter, Callbacks());
  ASSERT_TRUE(sim.Windows.MenuOpen());
  EXPECT_EQ(sim.Windows.OpenMenu().At, (TPoint{150, 80}));
  EXPECT_TRUE(sim.Windows.ChooseMenuItem({"Delay time", "  5 s"}));
  EXPECT_FALSE(sim.Windows.MenuOpen());
  const std::vector<std::string> expected = {"highlight 2", "submenu 2", "highlight 4", "highlight -1", "choose 4"};
  EXPECT_EQ(log, expected);
}

TEST_F(MenuTest, MissingDisabledAndSeparatorItemsCannotBeChosen) {
  main->ShowPopupMenu(items, {0, 0}, TPopupAlignment::paLeft, Callbacks());
  EXPECT_FALSE(sim.Windows.ChooseMenuItem({"Off"}));
  EXPECT_FALSE(sim.Windows.ChooseMenuItem({"-"}));
  EXPECT_FALSE(sim.Windows.ChooseMenuItem({"Nothing"}));
  EXPECT_FALSE(sim.Windows.ChooseMenuItem({"Delay time"}));  // a submenu, not an item
  EXPECT_TRUE(sim.Windows.MenuOpen());
  ASSERT_NE(sim.Windows.FindMenuEntry({"Help"}), nullptr);
  EXPECT_EQ(sim.Windows.FindMenuEntry({"Help"})->ShortCutText, "F1");
}

TEST_F(MenuTest, ClickBesideOrEscClosesWithoutChoosing) {
  main->ShowPopupMenu(items, {0, 0}, TPopupAlignment::paLeft, Callbacks());
  sim.Windows.HighlightMenuItem({"Help"});
  sim.Windows.MouseDown(TMouseButton::mbLeft, {200, 150});
  EXPECT_FALSE(sim.Windows.MenuOpen());
  EXPECT_TRUE(mainEvents.Log.empty());  // the click only closed the menu
  main->ShowPopupMenu(items, {0, 0}, TPopupAlignment::paLeft, Callbacks());
  sim.Windows.Key(vkEscape);
  EXPECT_FALSE(sim.Windows.MenuOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"highlight 1", "highlight -1", "highlight -1"}));
  EXPECT_EQ(sim.Windows.MenusShown().size(), 2u);
}

TEST_F(MenuTest, DestroyingTheOwnerDropsTheMenu) {
  main->ShowPopupMenu(items, {0, 0}, TPopupAlignment::paLeft, Callbacks());
  main.reset();
  EXPECT_FALSE(sim.Windows.MenuOpen());
  EXPECT_FALSE(sim.Windows.ChooseMenuItem({"Help"}));
  EXPECT_TRUE(log.empty());
}

TEST(SimEventLoop, TimersFireOnTheVirtualClockInDueOrder) {
  TSimDesktop sim;
  std::vector<std::string> log;
  const TTimerId fast = sim.Windows.SetTimer(10, [&] { log.push_back("10@" + std::to_string(sim.Clock.TickCount())); });
  sim.Windows.SetTimer(25, [&] { log.push_back("25@" + std::to_string(sim.Clock.TickCount())); });
  sim.Windows.AdvanceTime(50);
  sim.Windows.KillTimer(fast);
  sim.Windows.AdvanceTime(25);
  const std::vector<std::string> expected = {"10@10", "10@20", "25@25", "10@30", "10@40",
                                             "10@50", "25@50", "25@75"};
  EXPECT_EQ(log, expected);
}

TEST(SimEventLoop, ShortTimersWaitTheSystemMinimum) {
  TSimDesktop sim;
  std::vector<std::uint64_t> at;
  TTimerId id = 0;
  id = sim.Windows.SetTimer(1, [&] {
    at.push_back(sim.Clock.TickCount());
    sim.Windows.KillTimer(id);  // one-shot, killed from its own callback
  });
  sim.Windows.AdvanceTime(100);
  EXPECT_EQ(at, std::vector<std::uint64_t>{10});
  EXPECT_EQ(sim.Windows.TimerCount(), 0);
}

TEST(SimEventLoop, RunDeliversTheScriptAndReturnsWhenItIsExhausted) {
  TSimDesktop sim;
  int ticks = 0;
  sim.Windows.SetTimer(100, [&] { ++ticks; });
  std::vector<double> stepTimes;
  sim.Windows.Queue([&] { stepTimes.push_back(sim.Clock.NowMs()); });
  sim.Windows.QueueDelay(250);
  sim.Windows.Queue([&] { stepTimes.push_back(sim.Clock.NowMs()); });
  sim.Windows.Run();
  EXPECT_EQ(stepTimes, (std::vector<double>{0, 250}));
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(sim.Windows.Terminated());
  sim.Windows.IdleHorizonMs = 1000;
  sim.Windows.Run();  // no script: only idle timers for the horizon
  EXPECT_EQ(ticks, 12);
}

TEST(SimEventLoop, TerminateEndsRunAtOnceAndSkipsTheRestOfTheScript) {
  TSimDesktop sim;
  int after = 0;
  sim.Windows.Queue([&] { sim.Windows.Terminate(); });
  sim.Windows.Queue([&] { ++after; });
  EXPECT_FALSE(sim.Windows.Terminated());
  sim.Windows.Run();
  EXPECT_TRUE(sim.Windows.Terminated());
  EXPECT_EQ(after, 0);
  EXPECT_EQ(sim.Windows.ScriptSteps(), 1u);
  sim.Windows.Run();  // returns at once
  EXPECT_EQ(after, 0);
}

TEST(SimEventLoop, TerminateIsRegisteredByProcessMessages) {
  TSimDesktop sim;
  sim.Windows.Terminate();
  EXPECT_FALSE(sim.Windows.Terminated());
  sim.Windows.ProcessMessages();
  EXPECT_TRUE(sim.Windows.Terminated());
}

TEST(SimEventLoop, ProcessMessagesForRunsTimersForThatLong) {
  TSimDesktop sim;
  int ticks = 0;
  sim.Windows.SetTimer(10, [&] { ++ticks; });
  sim.Windows.Queue([] { FAIL() << "the script is not pending input"; });
  sim.Windows.ProcessMessagesFor(20);
  EXPECT_EQ(ticks, 2);
  EXPECT_DOUBLE_EQ(sim.Clock.NowMs(), 20);
  EXPECT_EQ(sim.Windows.ScriptSteps(), 1u);
}

TEST(SimEventLoop, RunForStopsAtItsTime) {
  TSimDesktop sim;
  std::vector<double> stepTimes;
  sim.Windows.QueueDelay(300);
  sim.Windows.Queue([&] { stepTimes.push_back(sim.Clock.NowMs()); });
  sim.Windows.RunFor(100);
  EXPECT_TRUE(stepTimes.empty() || stepTimes[0] >= 300);
  sim.Windows.RunFor(1000);
  EXPECT_EQ(stepTimes, (std::vector<double>{300}));
  EXPECT_DOUBLE_EQ(sim.Clock.NowMs(), 1300);
}

TEST(SimHints, HintWindowShowsAndHidesWithTimes) {
  TSimDesktop sim;
  sim.Windows.ShowHintWindow("Selected desktop region captured.", {10, 30});
  sim.Windows.AdvanceTime(1000);
  sim.Windows.HideHintWindow();
  sim.Windows.HideHintWindow();  // hidden already: nothing recorded
  ASSERT_EQ(sim.Windows.HintHistory().size(), 2u);
  EXPECT_TRUE(sim.Windows.HintHistory()[0].Shown);
  EXPECT_FALSE(sim.Windows.HintHistory()[1].Shown);
  EXPECT_DOUBLE_EQ(sim.Windows.HintHistory()[1].AtMs, 1000);
  EXPECT_FALSE(sim.Windows.HintVisible());
}

TEST(SimText, TextExtentFollowsTheFontHeight) {
  TSimDesktop sim;
  EXPECT_EQ(sim.Windows.TextExtent({"MS Sans Serif", 13}, "R=255"), (TSize{30, 16}));
  EXPECT_EQ(sim.Windows.TextExtent({"MS Sans Serif", 13}, "Verzögerungszeit"), (TSize{96, 16}));
}

}  // namespace
