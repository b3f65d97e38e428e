// TFormMain: the mouse, key, hint and timer handlers of the selection.

#include <optional>

#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"
#include "surface/SelectionGeometry.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"

namespace {
const TShiftState LeftOnly{TShiftStateFlag::ssLeft};
const TShiftState RightOnly{TShiftStateFlag::ssRight};
}  // namespace

void TFormMain::ImageOnMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Normal after the first start or after help was opened.
  SetFormStyle(TFormStyle::fsStayOnTop);
  if (magnifier_) magnifier_->BringToFront();
  Image->SetShowHint(false);

  const TVirtualScreenRect& desktop = run_.VirtualScreenRect;
  if (Shift == LeftOnly && Button == TMouseButton::mbLeft) {
    selecting_ = true;
    AnchorX = X;
    AnchorY = Y;
    pressScreenX_ = X + desktop.Left;
    pressScreenY_ = Y + desktop.Top;
    EraseBand();  // a band whose release never came
    LastRect = InitialBandRect(X, Y);
  } else if (Shift == RightOnly && Button == TMouseButton::mbRight) {
    selecting_ = false;
    AnchorX = X;
    AnchorY = Y;
    // Where the popup menu will stand, for the hint panel beside it. Kept
    // within the virtual screen in image coordinates, so a desktop whose
    // origin is not (0, 0) gets the same rule.
    const TPoint menu = ClampPopupPoint(X, Y, PopupHalfWidth[run_.AppSettings.Language],
                                        desktop.Width, desktop.Height);
    pressScreenX_ = menu.X + desktop.Left;
    pressScreenY_ = menu.Y + desktop.Top;
  }
}

void TFormMain::ImageOnMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  // Only a drag that started a selection draws a band: after a Ctrl- or
  // Shift-press the anchor is still the last grab's.
  if (Shift == LeftOnly && selecting_) {
    TImageCanvas& canvas = Image->Canvas();
    EraseBand();
    LastRect = RubberBandRect(AnchorX, AnchorY, X, Y);
    canvas.DrawFocusRect(LastRect);
    bandShown_ = true;
    if (magnifier_) magnifier_->RenderMagnifier(run_.AppSettings.MagnifierSettings.ShowCrossHair);
  }
  // The grab hint goes once the mouse leaves the 9 x 9 square around it.
  if (Image->ShowHint() && LeftGrabHintSquare(X, Y, HintX, HintY)) Image->SetShowHint(false);
}

void TFormMain::EraseBand() {
  // Only a band that is on the picture is drawn again: drawing the band of
  // an earlier grab (after a press that started no selection) would leave
  // its dotted frame in the frozen desktop and in every later region.
  if (!bandShown_) return;
  Image->Canvas().DrawFocusRect(LastRect);
  bandShown_ = false;
}

void TFormMain::FormMainOnKeyPress(TObject*, char16_t& Key) {
  if (Key == 27) Application().Terminate();
}

void TFormMain::ApplicationOnHint(TObject*) {
  const std::string& hint = Application().Hint();
  // Not for an empty hint: the folder item has none before the first menu,
  // and the hint empties whenever the mouse leaves a control that has one.
  PanelHint->SetVisible(!hint.empty() && SameTextAscii(hint, PopupMenuPictureFilePath->Hint()));
  const std::string text = " " + hint + "  ";
  PanelHint->SetCaption(text);
  const int width = Canvas().TextWidth(text);
  // The panel stands in client coordinates of this window, beside the menu
  // where the platform put it: menus are as wide as their texts in the
  // system's menu font, so the fixed half width holds only where the
  // platform cannot tell.
  const TVirtualScreenRect& desktop = run_.VirtualScreenRect;
  TRect menu = PopupMenu->ShownBounds();
  if (menu.Width() > 0) {
    menu = Rect(menu.Left - desktop.Left, menu.Top - desktop.Top, menu.Right - desktop.Left,
                menu.Bottom - desktop.Top);
  } else {
    menu = AssumedPopupMenuRect(pressScreenX_ - desktop.Left, pressScreenY_ - desktop.Top,
                                PopupHalfWidth[run_.AppSettings.Language]);
  }
  // The magnifier floats above this window: a panel under it would be hidden.
  TRect magnifier;
  if (magnifier_ && magnifier_->Visible()) {
    const TRect bounds = magnifier_->BoundsRect();
    magnifier = Rect(bounds.Left - desktop.Left, bounds.Top - desktop.Top,
                     bounds.Right - desktop.Left, bounds.Bottom - desktop.Top);
  }
  // Level with the folder item where the platform tells where it stands:
  // its menu's rows need not be those of the fixed distance.
  std::optional<int> besideTop;
  const TRect item = PopupMenu->ShownItemBounds(*PopupMenuPictureFilePath);
  if (item.Height() > 0)
    besideTop = item.Top - desktop.Top + (item.Height() - PanelHint->Height()) / 2;
  const TPoint at = HintPanelPosition(menu, {width, PanelHint->Height()},
                                      {desktop.Width, desktop.Height}, magnifier, besideTop);
  PanelHint->SetBounds(at.X, at.Y, width, PanelHint->Height());
}

void TFormMain::TimerActivateHintOnTimer(TObject*) {
  TimerActivateHint->SetEnabled(false);
  // The hint stands at the mouse-up point, wherever the desktop's origin is.
  Application().ActivateHint(Image->ClientToScreen({HintX, HintY}));
}
