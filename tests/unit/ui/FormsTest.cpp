// Forms: life cycle, closing, routing of mouse and keys, painting of their
// controls, and the application's loop and exception display.

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/Errors.h"
#include "platform/sim/SimDesktop.h"
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

struct FormFixture : testing::Test {
  TSimDesktop sim;
  TApplication application{sim.Platform()};
  std::vector<std::string> log;

  TSimWindow& WindowOf(TForm& form) { return static_cast<TSimWindow&>(form.Peer()); }
};

TEST_F(FormFixture, CreateRunsOnCreateAndDestroyGoesInReverseOrder) {
  struct TLoggedForm : TForm {
    TLoggedForm(TApplication& app, std::vector<std::string>& log, std::string name) : TForm(app) {
      OnCreate = [&log, name](TObject*) { log.push_back("create " + name); };
      OnDestroy = [&log, name](TObject*) { log.push_back("destroy " + name); };
    }
  };
  TForm& main = application.CreateForm<TLoggedForm>(log, "main");
  application.CreateForm<TLoggedForm>(log, "magnifier");
  EXPECT_EQ(application.MainForm(), &main);
  application.DestroyForms();
  EXPECT_EQ(log, (std::vector<std::string>{"create main", "create magnifier", "destroy magnifier", "destroy main"}));
  EXPECT_TRUE(sim.Windows.Windows().empty());
}

TEST_F(FormFixture, ShowAndHideRunTheirHandlersAndFocusWaitsForTheWindow) {
  TForm& form = application.CreateForm<TForm>();
  form.OnShow = [&](TObject*) {
    log.push_back(std::string("show, on screen: ") + (form.Peer().Visible() ? "yes" : "no"));
    form.SetFocus();
  };
  form.OnHide = [&](TObject*) { log.push_back("hide"); };
  form.Show();
  form.Show();
  EXPECT_EQ(sim.Windows.FocusedWindow(), &WindowOf(form));
  form.Hide();
  EXPECT_EQ(log, (std::vector<std::string>{"show, on screen: no", "hide"}));
  EXPECT_FALSE(WindowOf(form).Visible());
}

TEST_F(FormFixture, CloseAsksOnCloseQueryThenOnCloseChoosesTheAction) {
  TForm& main = application.CreateForm<TForm>();
  TForm& magnifier = application.CreateForm<TForm>();
  struct Case {
    const char* name;
    bool allow;
    TCloseAction action;
    bool visibleAfter;
  } cases[] = {
      {"refused", false, TCloseAction::caHide, true},
      {"hidden", true, TCloseAction::caHide, false},
      {"kept by caNone", true, TCloseAction::caNone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    magnifier.Show();
    bool closeRan = false;
    magnifier.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = c.allow; };
    magnifier.OnClose = [&](TObject*, TCloseAction& action) {
      EXPECT_EQ(action, TCloseAction::caHide);
      action = c.action;
      closeRan = true;
    };
    sim.Windows.CloseByUser(WindowOf(magnifier));
    EXPECT_EQ(closeRan, c.allow);
    EXPECT_EQ(magnifier.Visible(), c.visibleAfter);
  }
  main.Close();
  application.ProcessMessages();
  EXPECT_TRUE(application.Terminated());  // closing the main form ends the program
}

TEST_F(FormFixture, MouseGoesToTheControlUnderItInItsCoordinatesAndStaysWhilePressed) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(-100, -50, 400, 300);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(10, 20, 100, 100);
  image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int x, int y) {
    log.push_back("image down " + std::to_string(x) + "," + std::to_string(y) +
                  (shift == TShiftState{TShiftStateFlag::ssLeft} ? " left only" : ""));
  };
  image->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    log.push_back("image move " + std::to_string(x) + "," + std::to_string(y));
  };
  image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("image up " + std::to_string(x) + "," + std::to_string(y));
  };
  form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("form down " + std::to_string(x) + "," + std::to_string(y));
  };
  form.Show();
  sim.Windows.MouseDown(TMouseButton::mbLeft, {-85, -25});  // client (15, 25): image (5, 5)
  sim.Windows.MouseMove({-200, -25});                        // outside everything, still the image
  sim.Windows.MouseUp(TMouseButton::mbLeft, {-200, -25});
  sim.Windows.MouseDown(TMouseButton::mbLeft, {250, 200});  // client (350, 250): the form
  const std::vector<std::string> expected = {"image down 5,5 left only", "image move -110,5", "image up -110,5",
                                             "form down 350,250"};
  EXPECT_EQ(log, expected);
}

TEST_F(FormFixture, CursorIsTheControlsOwnElseItsParentsAndTheApplicationsWins) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 200, 200);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 100, 100);
  image->SetCursor(TCursor::crCross);
  form.Show();
  sim.Windows.MouseMove({50, 50});
  EXPECT_EQ(sim.Windows.CursorAt({50, 50}), TCursor::crCross);
  sim.Windows.MouseMove({150, 150});
  EXPECT_EQ(sim.Windows.CursorAt({150, 150}), TCursor::crDefault);
  form.SetCursor(TCursor::crArrow);
  EXPECT_EQ(sim.Windows.CursorAt({150, 150}), TCursor::crArrow);
  application.SetCursor(TCursor::crHourGlass);
  EXPECT_EQ(sim.Windows.CursorAt({50, 50}), TCursor::crHourGlass);
  application.SetCursor(TCursor::crDefault);
  sim.Windows.MouseMove({50, 50});
  EXPECT_EQ(sim.Windows.CursorAt({50, 50}), TCursor::crCross);
}

// A window shown under a pointer that rests has the cursor of the control
// there at once, as on Windows, not only after the pointer's first move.
TEST_F(FormFixture, AFormShownUnderTheRestingPointerHasItsControlsCursorAtOnce) {
  struct Case {
    const char* name;
    TPoint pointer;
    TCursor expected;
  };
  const Case cases[] = {
      {"over the image", {250, 150}, TCursor::crCross},
      {"over the form beside it", {350, 350}, TCursor::crDefault},
      {"outside the form", {50, 50}, TCursor::crDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm& form = application.CreateForm<TForm>();
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetBounds(200, 100, 200, 300);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 100, 100);
    image->SetCursor(TCursor::crCross);
    sim.Mouse.SetPosition(c.pointer);
    form.Show();
    EXPECT_EQ(WindowOf(form).Cursor(), c.expected);
    form.Hide();
  }
}

TEST_F(FormFixture, KeysReachKeyDownThenKeyPressWithKeyPreview) {
  TForm& form = application.CreateForm<TForm>();
  form.SetKeyPreview(true);
  form.OnKeyDown = [&](TObject*, TKey& key, TShiftState shift) {
    log.push_back("down " + std::to_string(key) + (shift.Contains(TShiftStateFlag::ssCtrl) ? " ctrl" : ""));
  };
  form.OnKeyPress = [&](TObject*, char16_t& key) { log.push_back("press " + std::to_string(int(key))); };
  form.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool&) {
    log.push_back("wheel " + std::to_string(delta));
  };
  form.Show();
  sim.Windows.Key('C', {TShiftStateFlag::ssCtrl}, 3);
  sim.Windows.Type(27);
  sim.Windows.MouseWheel(-120);
  EXPECT_EQ(log, (std::vector<std::string>{"down 67 ctrl", "press 3", "down 27", "press 27", "wheel -120"}));
}

TEST_F(FormFixture, HandlerExceptionsShowTheStandardDisplay) {
  application.SetTitle("Framlet");
  TForm& form = application.CreateForm<TForm>();
  form.OnKeyPress = [](TObject*, char16_t& key) {
    if (key == u'a') throw EOutOfMemory("Out of memory");
    if (key == u'b') throw EWriteError("Disk full!");
    if (key == u'c') throw 42;
  };
  form.Show();
  for (char16_t key : {u'a', u'b', u'c'}) sim.Windows.Type(key);
  ASSERT_EQ(sim.MessageBoxes.Shown().size(), 3u);
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Text, "Out of memory.");
  EXPECT_EQ(sim.MessageBoxes.Shown()[1].Text, "Disk full!");  // ends with a mark below '.'
  EXPECT_EQ(sim.MessageBoxes.Shown()[2].Text, "Unknown error.");
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Caption, "Framlet");
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Flags, MessageBoxFlags::Ok | MessageBoxFlags::IconError);
}

TEST_F(FormFixture, LifeCycleErrorsAreShownAndTheFormCarriesOn) {
  struct TFailingForm : TForm {
    explicit TFailingForm(TApplication& app) : TForm(app) {
      OnCreate = [](TObject*) { throw EFCreateError("Cannot create file C:\\a.ini"); };
      OnShow = [](TObject*) { throw EWriteError("Show failed"); };
      OnDestroy = [](TObject*) { throw EWriteError("Cannot write C:\\a.ini"); };
    }
  };
  TForm& form = application.CreateForm<TFailingForm>();
  form.Show();
  EXPECT_TRUE(WindowOf(form).Visible());
  application.DestroyForms();
  ASSERT_EQ(sim.MessageBoxes.Shown().size(), 3u);
  EXPECT_EQ(sim.MessageBoxes.Shown()[0].Text, "Cannot create file C:\\a.ini.");
  EXPECT_EQ(sim.MessageBoxes.Shown()[2].Text, "Cannot write C:\\a.ini.");
}

TEST_F(FormFixture, RunShowsTheHiddenMainFormAndEndsOnTerminate) {
  TForm& form = application.CreateForm<TForm>();
  form.OnKeyPress = [&](TObject*, char16_t& key) {
    if (key == 27) application.Terminate();
  };
  sim.Windows.QueueType(u'q');
  sim.Windows.QueueType(27);
  sim.Windows.QueueType(u'z');
  application.Run();
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(application.Terminated());
  EXPECT_EQ(sim.Windows.ScriptSteps(), 1u);
}

TEST_F(FormFixture, TerminateBeforeRunEndsTheLoopAtItsFirstTurn) {
  application.CreateForm<TForm>();
  application.Terminate();
  application.ProcessMessages();
  sim.Windows.QueueType(u'q');
  application.Run();
  EXPECT_EQ(sim.Windows.ScriptSteps(), 1u);
}

TEST_F(FormFixture, ImagePaintsItsPictureClippedToItsParents) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 20, 20);
  form.SetColor(clBlack);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetBounds(2, 2, 6, 6);
  panel->SetColor(clBlue);
  auto* image = new TImage(panel);
  image->SetParent(panel);
  image->SetBounds(-3, -3, 12, 12);  // larger than the panel, moved up and left
  image->Picture() = TBitmap(12, 12, TPixelFormat::pf24bit);
  image->Picture().SetPixel(3, 3, clRed);   // the panel's top-left pixel
  image->Picture().SetPixel(2, 2, clLime);  // hidden by the panel's edge
  form.Show();
  const TBitmap& picture = WindowOf(form).Picture();
  EXPECT_EQ(picture.Pixel(2, 2), clRed);
  EXPECT_EQ(picture.Pixel(1, 1), clBlack);
  EXPECT_EQ(picture.Pixel(7, 7), clBlack);   // image pixel (8, 8), black
  EXPECT_EQ(picture.Pixel(8, 8), clBlack);   // outside the panel: the form
  image->Canvas().Brush.Color = clWhite;
  image->Canvas().FillRect(Rect(8, 8, 9, 9));  // marks the drawn pixel for repainting
  EXPECT_EQ(WindowOf(form).Picture().Pixel(7, 7), clWhite);
}

// A control that overhangs its parent dirties only what its parents show, so
// its neighbours outside the parent (the magnifier's labels below its view)
// are not repainted with it; the nested panel clips as the outer one does.
TEST_F(FormFixture, RepaintOfAnOverhangingControlDirtiesOnlyWhatItsParentsShow) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 40, 40);
  auto* outer = new TPanel(&form);
  outer->SetParent(&form);
  outer->SetBounds(2, 2, 20, 20);
  auto* inner = new TPanel(outer);
  inner->SetParent(outer);
  inner->SetBounds(4, 4, 30, 10);  // runs out of the outer panel on the right
  auto* image = new TImage(inner);
  image->SetParent(inner);
  image->SetBounds(-3, -3, 50, 50);
  image->Picture() = TBitmap(50, 50, TPixelFormat::pf32bit);
  form.Show();
  TSimWindow& window = WindowOf(form);
  window.Picture();
  struct Case {
    const char* name;
    TRect drawn;            // in the image
    std::int64_t dirtied;   // pixels of the window
  } cases[] = {
      {"whole image", Rect(0, 0, 50, 50), 16 * 10},  // the outer panel's 16 columns of the inner one
      {"under the label place", Rect(0, 20, 50, 50), 0},
      {"right of the outer panel", Rect(20, 3, 50, 13), 0},
      {"one visible pixel", Rect(3, 3, 4, 4), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = window.InvalidatedPixels();
    image->Canvas().Raw().FillRect(c.drawn);
    image->InvalidateRect(c.drawn);
    EXPECT_EQ(window.InvalidatedPixels() - before, c.dirtied);
  }
}

// A parent paints nothing where an opaque child will paint every pixel: a
// panel always, an image only where its picture fills it.
TEST_F(FormFixture, ParentLeavesUnpaintedWhatAnOpaqueChildCovers) {
  struct TCountingControl : TControl {
    using TControl::TControl;
    int paints = 0;
    void Paint(TPaintContext& context) override {
      ++paints;
      context.FillRect(Rect(0, 0, Width(), Height()), clRed);
    }
  };
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 40, 40);
  auto* parent = new TCountingControl(&form);
  parent->SetParent(&form);
  parent->SetBounds(0, 0, 40, 40);
  auto* panel = new TPanel(parent);
  panel->SetParent(parent);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetColor(clBlue);
  panel->SetBounds(0, 0, 20, 20);
  auto* filled = new TImage(parent);
  filled->SetParent(parent);
  filled->SetBounds(20, 0, 20, 20);
  filled->Picture() = TBitmap(20, 20, TPixelFormat::pf32bit);
  auto* half = new TImage(parent);
  half->SetParent(parent);
  half->SetBounds(20, 20, 20, 20);
  half->Picture() = TBitmap(10, 20, TPixelFormat::pf32bit);  // fills only its left half
  form.Show();
  TSimWindow& window = WindowOf(form);
  window.Picture();
  struct Case {
    const char* name;
    TRect dirty;
    bool parentPaints;
  } cases[] = {
      {"inside the panel", Rect(2, 2, 18, 18), false},
      {"the whole panel", Rect(0, 0, 20, 20), false},
      {"over the panel's edge", Rect(10, 10, 21, 15), true},
      {"inside an image its picture fills", Rect(22, 2, 38, 18), false},
      {"inside the picture of an image it does not fill", Rect(20, 20, 30, 40), true},
      {"inside that image beyond its picture", Rect(31, 21, 39, 39), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = parent->paints;
    form.InvalidateClientRect(c.dirty);
    const TBitmap& shown = window.Picture();
    EXPECT_EQ(parent->paints - before, c.parentPaints ? 1 : 0);
    EXPECT_EQ(shown.Pixel(c.dirty.Left, c.dirty.Top),
              c.dirty.Left < 20 ? clBlue : c.dirty.Left >= 30 ? clRed : clBlack);
  }
}

// A focus frame dirties its four edges only, whichever way its corners are
// given, and the window shows every inverted pixel.
TEST_F(FormFixture, FocusFrameRepaintsOnlyItsEdges) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 1200, 900);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 1200, 900);
  image->Picture() = TBitmap(1200, 900, TPixelFormat::pf32bit);
  form.Show();
  TSimWindow& window = WindowOf(form);
  window.Picture();
  const std::int64_t before = window.InvalidatedPixels();
  const auto shows = [&window](const TBitmap& expected) {
    const TBitmap& shown = window.Picture();
    return shown.ImageSize() == expected.ImageSize() &&
           std::memcmp(shown.Bits(), expected.Bits(), expected.ImageSize()) == 0;
  };
  image->Canvas().DrawFocusRect(Rect(1100, 850, 100, 50));  // 1000 x 800, corners swapped
  EXPECT_EQ(window.InvalidatedPixels() - before, 2 * 1000 + 2 * 800);
  EXPECT_NE(image->Picture().Pixel(100, 50), clBlack);
  EXPECT_NE(image->Picture().Pixel(1099, 849), clBlack);
  EXPECT_TRUE(shows(image->Picture()));
  image->Canvas().DrawFocusRect(Rect(100, 50, 1100, 850));  // erased again
  EXPECT_TRUE(shows(TBitmap(1200, 900, TPixelFormat::pf32bit)));
}

TEST_F(FormFixture, AlignedAndAnchoredControlsFollowTheirParent) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 100, 80);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetAlign(TAlign::alClient);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 30, 19);
  auto* bevel = new TBevel(&form);
  bevel->SetParent(panel);
  bevel->SetBounds(0, 0, 30, 19);
  bevel->SetAnchors({true, true, true, true});
  EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 100, 80));
  form.SetBounds(0, 0, 300, 200);
  panel->SetWidth(80);
  EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 300, 200));
  EXPECT_EQ(bevel->BoundsRect(), Rect(0, 0, 80, 19));
}

TEST_F(FormFixture, LabelSizesToItsTextOnceOnAForm) {
  TForm& form = application.CreateForm<TForm>();
  auto* label = new TLabel(&form);
  label->SetCaption("R=255");
  label->SetParent(&form);
  EXPECT_EQ(label->Width(), 30);
  EXPECT_EQ(label->Height(), 16);
  label->SetCaption("deltaX=1");
  EXPECT_EQ(label->Width(), 48);
  EXPECT_EQ(form.Canvas().TextWidth(" C:\\Pictures\\  "), 90);
}

TEST_F(FormFixture, ClientSizeOfAFramedFormAndItsScreenOrigin) {
  TForm& form = application.CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetBorderIcons({true, false, false});
  form.SetLeft(100);
  form.SetTop(900);
  form.SetClientSize(264, 289);
  EXPECT_EQ(form.ClientWidth(), 264);
  EXPECT_EQ(form.ClientHeight(), 289);
  EXPECT_EQ(form.Width(), 270);
  EXPECT_EQ(form.ClientToScreen({0, 0}), (TPoint{103, 922}));
  EXPECT_EQ(WindowOf(form).BorderIcons(), (TBorderIcons{true, false, false}));
  form.SetFormStyle(TFormStyle::fsStayOnTop);
  EXPECT_EQ(WindowOf(form).FormStyle(), TFormStyle::fsStayOnTop);
}

}  // namespace
