#include "platform/win32/Win32PopupMenu.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <string_view>

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32Dpi.h"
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
      if (menu == root_) rootIds_.push_back(-1);
      continue;
    }
    auto item = std::make_unique<TItem>();
    item->Menu = menu;
    item->Look.Caption = Utf8ToWide(entry.Caption);
    item->Look.ShortCut = Utf8ToWide(entry.ShortCutText);
    item->Look.Radio = entry.RadioItem;
    if (entry.Picture && !entry.Picture->Empty()) {
      item->Look.Picture = PictureFor(*entry.Picture);
      if (item->Look.Picture) {
        item->Look.PictureWidth = entry.Picture->Width();
        item->Look.PictureHeight = entry.Picture->Height();
      }
    }
    // The text beside the drawing, for the system's accelerator letters and
    // for programs that read menus aloud.
    std::wstring text = item->Look.Caption;
    if (!item->Look.ShortCut.empty()) text += L"\t" + item->Look.ShortCut;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    info.fType = MFT_OWNERDRAW | (entry.RadioItem ? MFT_RADIOCHECK : 0);
    info.fState = (entry.Checked ? MFS_CHECKED : 0) | (entry.Enabled ? 0 : MFS_GRAYED);
    info.dwTypeData = text.data();
    items_.push_back(std::move(item));
    info.dwItemData = items_.size();  // 0 stands for none
    if (!entry.Items.empty()) {
      HMENU submenu = CreatePopupMenu();
      Fill(submenu, entry.Items);
      submenuIds_[submenu] = entry.Id;
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = submenu;
    } else {
      commandIds_.push_back(entry.Id);
      info.wID = UINT(commandIds_.size());  // 0 means "cancelled" to TrackPopupMenuEx
    }
    if (menu == root_) rootIds_.push_back(entry.Id);
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
  columns_.erase(menu);
}

void TWin32PopupMenu::Clear(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) {
    HMENU submenu = GetSubMenu(menu, 0);
    if (submenu) submenuIds_.erase(submenu);
    DeleteMenu(menu, 0, MF_BYPOSITION);  // destroys a submenu too
  }
  columns_.erase(menu);
}

const TWin32PopupMenu::TItem* TWin32PopupMenu::ItemOf(ULONG_PTR data) const {
  return data >= 1 && data <= items_.size() ? items_[data - 1].get() : nullptr;
}

const TWin32PopupMenu::TItem* TWin32PopupMenu::ItemAt(HMENU menu, int position) const {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA | MIIM_FTYPE;
  if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info) || !(info.fType & MFT_OWNERDRAW))
    return nullptr;
  return ItemOf(info.dwItemData);
}

const TMenuColumns& TWin32PopupMenu::ColumnsOf(HMENU menu) {
  auto found = columns_.find(menu);
  if (found != columns_.end()) return found->second;
  std::vector<const TMenuItemLook*> looks;
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
    if (const TItem* item = ItemAt(menu, position)) looks.push_back(&item->Look);
  return columns_.emplace(menu, MenuColumnsOf(*metrics_, looks)).first->second;
}

bool TWin32PopupMenu::OnMeasureItem(MEASUREITEMSTRUCT& measure) {
  const TItem* item = measure.CtlType == ODT_MENU ? ItemOf(measure.itemData) : nullptr;
  if (!item || !metrics_) return false;
  const TMenuItemLayout layout = MenuItemLayout(*metrics_, ColumnsOf(item->Menu), item->Look);
  measure.itemWidth = UINT(layout.Width);
  measure.itemHeight = UINT(layout.Height);
  return true;
}

bool TWin32PopupMenu::OnDrawItem(const DRAWITEMSTRUCT& draw) {
  const TItem* item = draw.CtlType == ODT_MENU ? ItemOf(draw.itemData) : nullptr;
  if (!item || !metrics_) return false;
  DrawMenuItem(draw, *metrics_, ColumnsOf(item->Menu), item->Look);
  return true;
}

LRESULT TWin32PopupMenu::OnMenuChar(WPARAM wParam, LPARAM lParam) {
  // As the system does for its own items: the one item with the letter is
  // chosen; with several, the next after the highlighted one is highlighted.
  auto* menu = reinterpret_cast<HMENU>(lParam);
  const auto letter = wchar_t(std::towupper(wchar_t(LOWORD(wParam))));
  std::vector<int> matches;
  int highlighted = -1;
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    if (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_HILITE) highlighted = position;
    const TItem* item = ItemAt(menu, position);
    if (item && AcceleratorOf(item->Look.Caption) == letter) matches.push_back(position);
  }
  if (matches.empty()) return MAKELRESULT(0, MNC_IGNORE);
  if (matches.size() == 1) return MAKELRESULT(matches.front(), MNC_EXECUTE);
  const auto next =
      std::find_if(matches.begin(), matches.end(), [&](int p) { return p > highlighted; });
  return MAKELRESULT(next != matches.end() ? *next : matches.front(), MNC_SELECT);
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
  metrics_ = std::make_unique<TWin32MenuMetrics>(DpiOfWindow(owner));
  columns_.clear();
  TWin32ModalLoop modal;
  const UINT command = UINT(TrackPopupMenuEx(root_, flags, screen.X, screen.Y, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (command == 0 || command > commandIds_.size()) return false;
  chosenId = commandIds_[command - 1];
  return true;
}

void TWin32PopupMenu::ReportShownBounds() {
  // The items' rectangles are known once the menu is on the screen; the
  // window under the first is the menu's own, frame included.
  boundsReported_ = true;
  RECT item{};
  if (!GetMenuItemRect(nullptr, root_, 0, &item)) return;
  if (callbacks_.OnShown) {
    const POINT inside{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    RECT bounds = item;
    HWND window = WindowFromPoint(inside);
    wchar_t className[8] = {};
    if (window && GetClassNameW(window, className, 8) &&
        std::wstring_view(className) == L"#32768") {
      GetWindowRect(window, &bounds);
    }
    callbacks_.OnShown(TRect{bounds.left, bounds.top, bounds.right, bounds.bottom});
  }
  if (!callbacks_.OnItemShown) return;
  for (std::size_t position = 0; position < rootIds_.size(); ++position) {
    if (rootIds_[position] < 0 || !GetMenuItemRect(nullptr, root_, UINT(position), &item)) continue;
    callbacks_.OnItemShown(rootIds_[position], TRect{item.left, item.top, item.right, item.bottom});
  }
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
