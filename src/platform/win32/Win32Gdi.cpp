#include "platform/win32/Win32Gdi.h"

#include <map>
#include <tuple>

#include "platform/win32/Win32Text.h"

HFONT FontFor(const TFontDesc& font) {
  static std::map<std::tuple<std::string, int>, HFONT> fonts;
  const auto key = std::make_tuple(font.Name, font.Height);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  LOGFONTW description{};
  description.lfHeight = -font.Height;  // negative: the character height, without leading
  description.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = Utf8ToWide(font.Name).substr(0, LF_FACESIZE - 1);
  face.copy(description.lfFaceName, face.size());
  HFONT handle = CreateFontIndirectW(&description);
  if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, handle);
  return handle;
}

HCURSOR CursorFor(TCursor cursor) {
  const wchar_t* name = IDC_ARROW;
  switch (cursor) {
    case TCursor::crNone:
      return nullptr;
    case TCursor::crCross:
      name = IDC_CROSS;
      break;
    case TCursor::crIBeam:
      name = IDC_IBEAM;
      break;
    case TCursor::crHourGlass:
      name = IDC_WAIT;
      break;
    case TCursor::crDefault:
    case TCursor::crArrow:
      break;
  }
  return LoadCursorW(nullptr, name);
}

namespace {
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }
}  // namespace

TShiftState MouseShiftState(WPARAM wParam) {
  TShiftState shift;
  if (wParam & MK_SHIFT) shift.Include(TShiftStateFlag::ssShift);
  if (wParam & MK_CONTROL) shift.Include(TShiftStateFlag::ssCtrl);
  if (wParam & MK_LBUTTON) shift.Include(TShiftStateFlag::ssLeft);
  if (wParam & MK_RBUTTON) shift.Include(TShiftStateFlag::ssRight);
  if (wParam & MK_MBUTTON) shift.Include(TShiftStateFlag::ssMiddle);
  if (Held(VK_MENU)) shift.Include(TShiftStateFlag::ssAlt);
  return shift;
}

TShiftState KeyboardShiftState() {
  TShiftState shift;
  if (Held(VK_SHIFT)) shift.Include(TShiftStateFlag::ssShift);
  if (Held(VK_CONTROL)) shift.Include(TShiftStateFlag::ssCtrl);
  if (Held(VK_MENU)) shift.Include(TShiftStateFlag::ssAlt);
  if (Held(VK_LBUTTON)) shift.Include(TShiftStateFlag::ssLeft);
  if (Held(VK_RBUTTON)) shift.Include(TShiftStateFlag::ssRight);
  if (Held(VK_MBUTTON)) shift.Include(TShiftStateFlag::ssMiddle);
  return shift;
}
