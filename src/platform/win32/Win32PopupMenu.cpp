#include "platform/win32/Win32PopupMenu.h"

#include <cstring>
#include <string_view>

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32ModalLoop.h"
#include "platform/win32/Win32Text.h"

TWin32PopupMenu::TWin32PopupMenu(const std::vector<TMenuEntry>& items, TPopupMenuCallbacks callbacks)
    : callbacks_(std::move(callbacks)), root_(CreatePopupMenu()) {
  if (root_) Fill(root_, items);
}

TWin32PopupMenu::~TWin32PopupMenu() {
  if (root_) DestroyMenu(root_);  // destroys the submenus with it
  for (HBITMAP picture : pictures_) DeleteObject(picture);
}

HBITMAP TWin32PopupMenu::PictureFor(const TBitmap& picture) {
  // A 32-bit section: menus draw it with its own colours beside the caption.
  TBitmap copy = picture;
  copy.SetPixelFormat(TPixelFormat::pf32bit);
  const TDibHeader header = DibHeaderOf(copy);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, header.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits) {
    if (section) DeleteObject(section);
    return nullptr;
  }
  std::memcpy(bits, copy.Bits(), copy.ImageSize());
  pictures_.push_back(section);
  return section;
}

void TWin32PopupMenu::Fill(HMENU menu, const std::vector<TMenuEntry>& items) {
  for (const TMenuEntry& entry : items) {
    if (entry.Caption == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text = Utf8ToWide(entry.Caption);
    if (!entry.ShortCutText.empty()) text += L"\t" + Utf8ToWide(entry.ShortCutText);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE | MIIM_ID;
    item.fType = entry.RadioItem ? MFT_RADIOCHECK : MFT_STRING;
    item.fState = (entry.Checked ? MFS_CHECKED : 0) | (entry.Enabled ? 0 : MFS_GRAYED);
    item.dwTypeData = text.data();
    if (!entry.Items.empty()) {
      HMENU submenu = CreatePopupMenu();
      Fill(submenu, entry.Items);
      submenuIds_[submenu] = entry.Id;
      item.fMask |= MIIM_SUBMENU;
      item.hSubMenu = submenu;
    } else {
      commandIds_.push_back(entry.Id);
      item.wID = UINT(commandIds_.size());  // 0 means "cancelled" to TrackPopupMenuEx
    }
    if (entry.Picture && !entry.Picture->Empty()) {
      if (HBITMAP picture = PictureFor(*entry.Picture)) {
        item.fMask |= MIIM_BITMAP;
        item.hbmpItem = picture;
      }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  }
}

void TWin32PopupMenu::Clear(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) {
    HMENU submenu = GetSubMenu(menu, 0);
    if (submenu) submenuIds_.erase(submenu);
    DeleteMenu(menu, 0, MF_BYPOSITION);  // destroys a submenu too
  }
}

bool TWin32PopupMenu::Track(HWND owner, TPoint screen, TPopupAlignment alignment, int& chosenId) {
  if (!root_) return false;
  UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_TOPALIGN;
  switch (alignment) {
    case TPopupAlignment::paLeft:
      flags |= TPM_LEFTALIGN;
      break;
    case TPopupAlignment::paCenter:
      flags |= TPM_CENTERALIGN;
      break;
    case TPopupAlignment::paRight:
      flags |= TPM_RIGHTALIGN;
      break;
  }
  // The owner must be the foreground window, or the menu does not close
  // when the user clicks elsewhere.
  SetForegroundWindow(owner);
  TWin32ModalLoop modal;
  const UINT command = UINT(TrackPopupMenuEx(root_, flags, screen.X, screen.Y, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (command == 0 || command > commandIds_.size()) return false;
  chosenId = commandIds_[command - 1];
  return true;
}

void TWin32PopupMenu::ReportShownBounds() {
  // The first item's rectangle is known once the menu is on the screen; the
  // window under it is the menu's own, frame included.
  boundsReported_ = true;
  RECT item{};
  if (!callbacks_.OnShown || !GetMenuItemRect(nullptr, root_, 0, &item)) return;
  const POINT inside{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  RECT bounds = item;
  HWND window = WindowFromPoint(inside);
  wchar_t className[8] = {};
  if (window && GetClassNameW(window, className, 8) && std::wstring_view(className) == L"#32768") {
    GetWindowRect(window, &bounds);
  }
  callbacks_.OnShown(TRect{bounds.left, bounds.top, bounds.right, bounds.bottom});
}

void TWin32PopupMenu::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const UINT flags = HIWORD(wParam);
  const UINT item = LOWORD(wParam);
  auto* menu = reinterpret_cast<HMENU>(lParam);
  if (menu == root_ && !boundsReported_) ReportShownBounds();
  if (!callbacks_.OnHighlight) return;
  if ((flags == 0xFFFF && !menu) || (flags & MF_SEPARATOR)) {
    callbacks_.OnHighlight(-1);
  } else if (flags & MF_POPUP) {
    // For a submenu the number is its position in `menu`.
    auto found = submenuIds_.find(GetSubMenu(menu, int(item)));
    callbacks_.OnHighlight(found != submenuIds_.end() ? found->second : -1);
  } else if (item >= 1 && item <= commandIds_.size()) {
    callbacks_.OnHighlight(commandIds_[item - 1]);
  } else {
    callbacks_.OnHighlight(-1);
  }
}

void TWin32PopupMenu::OnInitMenuPopup(HMENU submenu) {
  auto found = submenuIds_.find(submenu);
  if (found == submenuIds_.end() || !callbacks_.OnSubmenuOpen) return;
  const int id = found->second;
  const std::vector<TMenuEntry> items = callbacks_.OnSubmenuOpen(id);
  // Command numbers of the old items stay valid; the new items get new ones.
  Clear(submenu);
  submenuIds_[submenu] = id;
  Fill(submenu, items);
}
