// The magnifier's keys, wheel and popup menu.

#include <string>

#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"

namespace {

// The menu shortcut of the magnification `m`: keys 1 ... 9, 0, F11, F12.
TShortCut MagnificationShortCut(int m) {
  if (m <= 9) return ShortCut(TKey('0' + m));
  if (m == 10) return ShortCut(TKey('0'));
  return ShortCut(m == 11 ? vkF11 : vkF12);
}

std::string MagnificationCaption(int m) { return (m < 10 ? "  " : "") + std::to_string(m) + "x"; }

}  // namespace

void TFormMagnifier::BuildPopupMenu() {
  PopupMenu = new TPopupMenu(this);
  PopupMenu->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
  PopupMenu->OnPopup = [this](TObject* s) { PopupMenuOnPopup(s); };
  TMenuItem& root = PopupMenu->Items();
  for (int m = MinMagnification; m <= MaxMagnification; ++m) {
    auto* item = new TMenuItem(PopupMenu);
    item->SetName("PopupMenuMagnification" + std::to_string(m));
    item->SetCaption(MagnificationCaption(m));
    item->SetTag(m);
    item->SetShortCut(MagnificationShortCut(m));
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
    item->OnClick = [this](TObject* s) { PopupMenuMagnificationOnClick(s); };
    root.Add(item);
    PopupMenuMagnification[std::size_t(m - 1)] = item;
  }
  PopupMenuMagnification[4]->SetChecked(true);

  PopupMenuSeparator = new TMenuItem(PopupMenu);
  PopupMenuSeparator->SetCaption("-");
  root.Add(PopupMenuSeparator);

  PopupMenuShowCrossHair = new TMenuItem(PopupMenu);
  PopupMenuShowCrossHair->SetName("PopupMenuShowCrossHair");
  PopupMenuShowCrossHair->SetShortCut(ShortCut(TKey('X')));
  PopupMenuShowCrossHair->SetChecked(true);
  PopupMenuShowCrossHair->OnClick = [this](TObject* s) { PopupMenuShowCrossHairOnClick(s); };
  root.Add(PopupMenuShowCrossHair);

  PopupMenuSaveSettings = new TMenuItem(PopupMenu);
  PopupMenuSaveSettings->SetName("PopupMenuSaveSettings");
  PopupMenuSaveSettings->SetAutoCheck(true);
  PopupMenuSaveSettings->SetChecked(true);
  PopupMenuSaveSettings->OnClick = [this](TObject* s) { PopupMenuSaveSettingsOnClick(s); };
  root.Add(PopupMenuSaveSettings);
}

void TFormMagnifier::PopupMenuMagnificationOnClick(TObject* Sender) {
  auto* item = static_cast<TMenuItem*>(Sender);
  item->SetChecked(true);
  run_.AppSettings.MagnifierSettings.Magnification = item->Tag();
  ApplyMagnification();
}

void TFormMagnifier::ToggleCrossHair() {
  bool& show = run_.AppSettings.MagnifierSettings.ShowCrossHair;
  show = !show;
  PopupMenuShowCrossHair->SetChecked(show);
}

void TFormMagnifier::PopupMenuShowCrossHairOnClick(TObject*) { ToggleCrossHair(); }

void TFormMagnifier::PopupMenuSaveSettingsOnClick(TObject* Sender) {
  run_.AppSettings.SaveSettings = static_cast<TMenuItem*>(Sender)->Checked();
}

void TFormMagnifier::PopupMenuOnPopup(TObject*) {
  PopupMenuShowCrossHair->SetChecked(run_.AppSettings.MagnifierSettings.ShowCrossHair);
  PopupMenuSaveSettings->SetChecked(run_.AppSettings.SaveSettings);
}

void TFormMagnifier::StepMagnification(int step) {
  int& m = run_.AppSettings.MagnifierSettings.Magnification;
  if (m + step < MinMagnification || m + step > MaxMagnification) return;
  m += step;
  ApplyMagnification();
}

void TFormMagnifier::FormMagnifierOnKeyDown(TObject*, TKey& Key, TShiftState Shift) {
  // Only the keyboard's modifiers count; a held mouse button does not.
  const bool ctrl = Shift.Contains(TShiftStateFlag::ssCtrl);
  const bool shiftOrAlt =
      Shift.Contains(TShiftStateFlag::ssShift) || Shift.Contains(TShiftStateFlag::ssAlt);
  if (ctrl && !shiftOrAlt && (Key == TKey('C') || Key == vkInsert)) {
    CopyMagnifierImage();
  } else if (Key == vkF1 && !ctrl && !shiftOrAlt) {
    host_.OpenHelp();
  }
}

void TFormMagnifier::FormMagnifierOnKeyPress(TObject*, char16_t& Key) {
  switch (Key) {
    case u'+':
      StepMagnification(+1);
      break;
    case u'-':
      StepMagnification(-1);
      break;
    case u'x':
    case u'X':
      ToggleCrossHair();
      break;
    default:
      host_.PassKeyPress(Key);
      break;
  }
}

void TFormMagnifier::FormMagnifierOnMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint,
                                               bool& Handled) {
  StepMagnification(WheelDelta > 0 ? +1 : -1);
  Handled = true;
}
