#include "ui/ShortCuts.h"

namespace {

std::string KeyName(TKey key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  std::string name;
  if (key >= VK_F1 && key < VK_F1 + 24) {
    name = "F";
    name += std::to_string(key - VK_F1 + 1);
    return name;
  }
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
    name = "Num ";
    name += std::to_string(key - VK_NUMPAD0);
    return name;
  }
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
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
