#include "ui/ShortCuts.h"

namespace {

std::string KeyName(TKey key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  std::string name;
  if (key >= vkF1 && key < vkF1 + 24) {
    name = "F";
    name += std::to_string(key - vkF1 + 1);
    return name;
  }
  if (key >= vkNumpad0 && key <= vkNumpad0 + 9) {
    name = "Num ";
    name += std::to_string(key - vkNumpad0);
    return name;
  }
  switch (key) {
    case vkBack: return "BkSp";
    case vkTab: return "Tab";
    case vkReturn: return "Enter";
    case vkEscape: return "Esc";
    case vkSpace: return "Space";
    case vkPrior: return "PgUp";
    case vkNext: return "PgDn";
    case vkEnd: return "End";
    case vkHome: return "Home";
    case vkLeft: return "Left";
    case vkUp: return "Up";
    case vkRight: return "Right";
    case vkDown: return "Down";
    case vkInsert: return "Ins";
    case vkDelete: return "Del";
    case vkMultiply: return "Num *";
    case vkAdd: return "Num +";
    case vkSubtract: return "Num -";
    default: return {};
  }
}

}  // namespace

TShortCut ShortCut(TKey key, TShiftState shift) {
  TShortCut result = TShortCut(key & 0xFF);
  if (shift.Contains(TShiftStateFlag::ssShift)) result |= scShift;
  if (shift.Contains(TShiftStateFlag::ssCtrl)) result |= scCtrl;
  if (shift.Contains(TShiftStateFlag::ssAlt)) result |= scAlt;
  return result;
}

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyName(TKey(shortCut & 0xFF));
  if (name.empty()) return {};
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  text += name;
  return text;
}
