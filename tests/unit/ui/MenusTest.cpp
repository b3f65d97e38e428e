// Popup menu model: check rules, accelerator letters, shortcut texts, and
// how the shown menu reports back.

#include <gtest/gtest.h>

#include "gfx/Errors.h"
#include "platform/sim/SimDesktop.h"
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

namespace {

struct MenuFixture : testing::Test {
  TSimDesktop sim;
  TApplication application{sim.Platform()};
  TForm& form = application.CreateForm<TForm>();
  TPopupMenu* menu = new TPopupMenu(&form);

  TMenuItem* AddItem(TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(&form);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
  }

  void SetUp() override {
    form.SetPopupMenu(menu);
    form.SetBounds(0, 0, 400, 300);
    form.Show();
  }
};

TEST_F(MenuFixture, AutoCheckFlipsBeforeOnClickAndRadioItemsUncheckTheirGroup) {
  TMenuItem* english = AddItem(menu->Items(), "English");
  TMenuItem* german = AddItem(menu->Items(), "German");
  TMenuItem* otherGroup = AddItem(menu->Items(), "Beep");
  TMenuItem* plain = AddItem(menu->Items(), "Save settings");
  for (TMenuItem* item : {english, german}) {
    item->SetRadioItem(true);
    item->SetGroupIndex(2);
    item->SetAutoCheck(true);
  }
  otherGroup->SetRadioItem(true);
  otherGroup->SetGroupIndex(1);
  otherGroup->SetChecked(true);
  plain->SetAutoCheck(true);
  bool checkedInHandler = false;
  german->OnClick = [&](TObject*) { checkedInHandler = german->Checked(); };

  struct Step {
    TMenuItem* clicked;
    bool english, german, otherGroup, plain;
  } steps[] = {
      {english, true, false, true, false},
      {german, false, true, true, false},
      {german, false, false, true, false},  // a checked radio item unchecks itself
      {plain, false, false, true, true},
      {plain, false, false, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.clicked->Caption());
    step.clicked->Click();
    EXPECT_EQ(english->Checked(), step.english);
    EXPECT_EQ(german->Checked(), step.german);
    EXPECT_EQ(otherGroup->Checked(), step.otherGroup);
    EXPECT_EQ(plain->Checked(), step.plain);
  }
  EXPECT_FALSE(checkedInHandler);  // the last click on German saw it already unchecked
}

TEST_F(MenuFixture, RadioRuleStaysInsideOneParent) {
  TMenuItem* sub = AddItem(menu->Items(), "Sub");
  TMenuItem* outer = AddItem(menu->Items(), "Outer");
  TMenuItem* inner = AddItem(*sub, "Inner");
  for (TMenuItem* item : {outer, inner}) item->SetRadioItem(true);
  outer->SetChecked(true);
  inner->SetChecked(true);
  EXPECT_TRUE(outer->Checked());
}

TEST_F(MenuFixture, SubmenusInsertMoveAndDeleteItems) {
  TMenuItem* sounds = AddItem(menu->Items(), "Capture sound");
  TMenuItem* beep = AddItem(*sounds, "Beep");
  auto* wav = new TMenuItem(nullptr);  // owned by its parent item
  wav->SetCaption("&ding.wav");
  sounds->Insert(0, wav);
  EXPECT_EQ(sounds->Items(0), wav);
  EXPECT_EQ(beep->MenuIndex(), 1);
  EXPECT_EQ(sounds->Find("ding.wav"), wav);
  menu->Items().Add(beep);  // moves it out of the submenu
  EXPECT_EQ(sounds->Count(), 1);
  EXPECT_EQ(beep->Parent(), &menu->Items());
  sounds->Delete(0);  // taken out, not destroyed
  EXPECT_EQ(wav->Parent(), nullptr);
  sounds->Add(wav);
  delete sounds;  // takes its owner-less item with it
  EXPECT_EQ(menu->Items().Count(), 1);
  EXPECT_EQ(menu->Items().Items(0), beep);
}

TEST_F(MenuFixture, DisabledItemIgnoresClicks) {
  TMenuItem* item = AddItem(menu->Items(), "Off");
  item->SetAutoCheck(true);
  item->SetEnabled(false);
  int clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  item->Click();
  EXPECT_FALSE(item->Checked());
  EXPECT_EQ(clicks, 0);
}

TEST(AssignHotkeys, FirstUnusedLetterOrDigitOfEachCaption) {
  const std::vector<std::string> english = {
      "Hide magnifier", "Sound off", "Capture sound", "Delay time", "Language English", "Sprache Deutsch",
      "Picture file path", "  Save picture as BMP file", "  Save picture as GIF file",
      "  Save picture as JPG file", "  Save picture as PNG file", "  Copy picture to clipboard",
      "  Capture mouse cursor", "  Terminate after first capturing", "  Save settings", "Help", "Exit"};
  // "Help" finds every letter taken and stays without one.
  const std::vector<std::string> expected = {
      "&Hide magnifier", "&Sound off", "&Capture sound", "&Delay time", "&Language English", "S&prache Deutsch",
      "P&icture file path", "  S&ave picture as BMP file", "  Sa&ve picture as GIF file",
      "  Sav&e picture as JPG file", "  Save pic&ture as PNG file", "  C&opy picture to clipboard",
      "  Capt&ure mouse cursor", "  Te&rminate after first capturing", "  Save setti&ngs", "Help", "E&xit"};
  EXPECT_EQ(AssignHotkeys(english, std::vector<bool>(english.size(), true)), expected);
}

TEST(AssignHotkeys, KeepsGivenMarkersAndSkipsManualItems) {
  struct Case {
    const char* name;
    std::vector<std::string> captions;
    std::vector<bool> automatic;
    std::vector<std::string> expected;
  } cases[] = {
      {"a given marker reserves its letter", {"Beep", "&Both"}, {true, true}, {"B&eep", "&Both"}},
      {"manual items keep their caption", {"Beep", "ding.wav"}, {false, false}, {"Beep", "ding.wav"}},
      {"digits count", {"  1x", "  1x"}, {true, true}, {"  &1x", "  1&x"}},
      {"separators get none", {"-", "X"}, {true, true}, {"-", "&X"}},
      {"no letter left", {"A", "A"}, {true, true}, {"&A", "A"}},
      {"umlauts are no accelerators", {"Über"}, {true}, {"Ü&ber"}},
      {"a literal ampersand is no marker", {"R&&B"}, {true}, {"&R&&B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AssignHotkeys(c.captions, c.automatic), c.expected);
  }
}

TEST(ShortCutText, NamesKeysWithModifiers) {
  struct Case {
    TKey key;
    TShiftState shift;
    const char* text;
  } cases[] = {
      {vkF1, {}, "F1"},
      {vkEscape, {}, "Esc"},
      {'X', {}, "X"},
      {'0', {}, "0"},
      {vkF11, {}, "F11"},
      {vkF12, {}, "F12"},
      {'C', {TShiftStateFlag::ssCtrl}, "Ctrl+C"},
      {vkInsert, {TShiftStateFlag::ssCtrl}, "Ctrl+Ins"},
      {'A', {TShiftStateFlag::ssShift, TShiftStateFlag::ssCtrl, TShiftStateFlag::ssAlt}, "Shift+Ctrl+Alt+A"},
      {'X', {TShiftStateFlag::ssLeft, TShiftStateFlag::ssDouble}, "X"},  // buttons do not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortCutToText(ShortCut(c.key, c.shift)), c.text);
  }
}

TEST_F(MenuFixture, PopupRunsOnPopupThenShowsVisibleItemsWithAcceleratorsAtThePoint) {
  TMenuItem* hide = AddItem(menu->Items(), "Hide magnifier");
  TMenuItem* show = AddItem(menu->Items(), "Show magnifier");
  TMenuItem* help = AddItem(menu->Items(), "Help");
  help->SetShortCut(ShortCut(vkF1));
  TMenuItem* sounds = AddItem(menu->Items(), "Capture sound");
  TMenuItem* beep = AddItem(*sounds, "Beep");
  beep->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
  beep->SetRadioItem(true);
  beep->SetChecked(true);
  menu->SetAlignment(TPopupAlignment::paCenter);
  menu->OnPopup = [&](TObject*) {
    hide->SetVisible(false);
    show->SetVisible(true);
  };

  menu->Popup(120, 80);
  ASSERT_TRUE(sim.Windows.MenuOpen());
  const TSimMenu& shown = sim.Windows.OpenMenu();
  EXPECT_EQ(shown.At, (TPoint{120, 80}));
  EXPECT_EQ(shown.Alignment, TPopupAlignment::paCenter);
  ASSERT_EQ(shown.Items.size(), 3u);
  EXPECT_EQ(shown.Items[0].Caption, "&Show magnifier");
  EXPECT_EQ(shown.Items[1].Caption, "&Help");
  EXPECT_EQ(shown.Items[1].ShortCutText, "F1");
  EXPECT_EQ(shown.Items[2].Caption, "&Capture sound");
  ASSERT_EQ(shown.Items[2].Items.size(), 1u);
  EXPECT_EQ(shown.Items[2].Items[0].Caption, "Beep");
  EXPECT_TRUE(shown.Items[2].Items[0].Checked);
  EXPECT_TRUE(shown.Items[2].Items[0].RadioItem);
  EXPECT_EQ(show->Caption(), "Show magnifier");  // the model keeps its caption
}

TEST_F(MenuFixture, ChosenItemClicksAndHighlightSetsTheApplicationHint) {
  TMenuItem* path = AddItem(menu->Items(), "Picture file path");
  path->SetHint("C:\\Pictures\\");
  TMenuItem* save = AddItem(menu->Items(), "Save settings");
  save->SetAutoCheck(true);
  std::vector<std::string> hints;
  application.OnHint = [&](TObject*) { hints.push_back(application.Hint()); };
  bool checkedWhenClicked = false;
  save->OnClick = [&](TObject*) { checkedWhenClicked = save->Checked(); };

  menu->Popup(0, 0);
  ASSERT_TRUE(sim.Windows.HighlightMenuItem({"Picture file path"}));
  ASSERT_TRUE(sim.Windows.ChooseMenuItem({"Save settings"}));
  EXPECT_TRUE(checkedWhenClicked);
  EXPECT_EQ(hints, (std::vector<std::string>{"C:\\Pictures\\", ""}));
}

TEST_F(MenuFixture, SubmenuItemIsClickedWhenItsSubmenuOpens) {
  TMenuItem* delay = AddItem(menu->Items(), "Delay time");
  TMenuItem* zero = AddItem(*delay, "  0 s");
  TMenuItem* five = AddItem(*delay, "  5 s");
  for (TMenuItem* item : {zero, five}) item->SetRadioItem(true);
  delay->OnClick = [&](TObject*) { five->SetChecked(true); };
  int chosen = -1;
  zero->OnClick = [&](TObject* sender) { chosen = static_cast<TMenuItem*>(sender)->MenuIndex(); };

  menu->Popup(0, 0);
  EXPECT_FALSE(sim.Windows.FindMenuEntry({"Delay time", "  5 s"})->Checked);
  ASSERT_TRUE(sim.Windows.HighlightMenuItem({"Delay time", "  5 s"}));
  EXPECT_TRUE(sim.Windows.FindMenuEntry({"Delay time", "  5 s"})->Checked);
  ASSERT_TRUE(sim.Windows.ChooseMenuItem({"Delay time", "  0 s"}));
  EXPECT_EQ(chosen, 0);
}

TEST_F(MenuFixture, ExceptionInAMenuHandlerIsShownAndTheProgramGoesOn) {
  application.SetTitle("Framlet");
  TMenuItem* item = AddItem(menu->Items(), "Fail");
  item->OnClick = [](TObject*) { throw Exception("Cannot open clipboard"); };
  menu->Popup(0, 0);
  ASSERT_TRUE(sim.Windows.ChooseMenuItem({"Fail"}));
  ASSERT_EQ(sim.MessageBoxes.Shown().size(), 1u);
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Text, "Cannot open clipboard.");
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Caption, "Framlet");
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Flags, MessageBoxFlags::IconError);
}

TEST_F(MenuFixture, DeletedItemsLeaveTheMenuAndAMenuGoneDropsItsCallbacks) {
  TMenuItem* beep = AddItem(menu->Items(), "Beep");
  TMenuItem* wav = AddItem(menu->Items(), "a.wav");
  EXPECT_EQ(menu->Items().Count(), 2);
  delete wav;
  EXPECT_EQ(menu->Items().Count(), 1);
  EXPECT_EQ(menu->Items().Items(0), beep);
  menu->Popup(0, 0);
  delete menu;
  form.SetPopupMenu(nullptr);
  EXPECT_TRUE(sim.Windows.ChooseMenuItem({"Beep"}));  // reaches nothing, crashes nothing
}

TEST_F(MenuFixture, ShortCutsActOnKeysAndTakeTheirCharacter) {
  TMenuItem* crossHair = AddItem(menu->Items(), "Show crosshair");
  crossHair->SetShortCut(ShortCut('X'));
  crossHair->SetVisible(false);  // hidden items keep their shortcut
  TMenuItem* disabled = AddItem(menu->Items(), "Disabled");
  disabled->SetShortCut(ShortCut('D'));
  disabled->SetEnabled(false);
  int toggles = 0;
  crossHair->OnClick = [&](TObject*) { ++toggles; };
  std::u16string pressed;
  form.OnKeyPress = [&](TObject*, char16_t& key) {
    pressed += key;
    if (key == u'X' || key == u'x') ++toggles;
  };
  std::vector<TKey> keysDown;
  form.OnKeyDown = [&](TObject*, TKey& key, TShiftState) { keysDown.push_back(key); };

  sim.Windows.Type(u'x');  // the shortcut, no character
  EXPECT_EQ(toggles, 1);
  sim.Windows.Type(u'X');  // Shift+X: no shortcut, key down and character
  EXPECT_EQ(toggles, 2);
  sim.Windows.Type(u'd');  // disabled item: the key goes on
  EXPECT_EQ(pressed, u"Xd");
  EXPECT_EQ(keysDown, (std::vector<TKey>{'X', 'D'}));
}

TEST_F(MenuFixture, RightClickOpensTheNearestPopupMenuAtTheScreenPoint) {
  form.SetBounds(-50, 10, 400, 300);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  AddItem(menu->Items(), "Exit");
  int popups = 0;
  menu->OnPopup = [&](TObject*) { ++popups; };
  sim.Windows.Click(TMouseButton::mbLeft, {0, 50});
  EXPECT_EQ(popups, 0);
  sim.Windows.Click(TMouseButton::mbRight, {0, 50});
  EXPECT_EQ(popups, 1);
  ASSERT_TRUE(sim.Windows.MenuOpen());
  EXPECT_EQ(sim.Windows.OpenMenu().At, (TPoint{0, 50}));
}

}  // namespace
