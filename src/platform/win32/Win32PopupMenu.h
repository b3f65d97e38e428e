#pragma once
// A popup menu built from TMenuEntry items and tracked modally over its
// owner window, its items drawn by the program (Win32MenuItems.h). The owner
// forwards WM_MENUSELECT, WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM and
// WM_MENUCHAR.

#include <map>
#include <memory>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32MenuItems.h"

class TWin32PopupMenu {
 public:
  TWin32PopupMenu(const std::vector<TMenuEntry>& items, TPopupMenuCallbacks callbacks);
  ~TWin32PopupMenu();
  TWin32PopupMenu(const TWin32PopupMenu&) = delete;
  TWin32PopupMenu& operator=(const TWin32PopupMenu&) = delete;

  // Shows the menu and returns the chosen entry's Id once it has closed, or
  // nothing when it was cancelled.
  bool Track(HWND owner, TPoint screen, TPopupAlignment alignment, int& chosenId);

  void OnMenuSelect(WPARAM wParam, LPARAM lParam);
  void OnInitMenuPopup(HMENU submenu);
  // False for an item that is not one of this menu's.
  bool OnMeasureItem(MEASUREITEMSTRUCT& measure);
  bool OnDrawItem(const DRAWITEMSTRUCT& draw);
  // The answer to WM_MENUCHAR: the item whose accelerator letter was typed.
  LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);

 private:
  struct TItem {
    TMenuItemLook Look;
    HMENU Menu = nullptr;
  };

  void Fill(HMENU menu, const std::vector<TMenuEntry>& items);
  void Clear(HMENU menu);
  HBITMAP PictureFor(const TBitmap& picture);
  void ReportShownBounds();
  const TItem* ItemOf(ULONG_PTR data) const;
  const TItem* ItemAt(HMENU menu, int position) const;
  const TMenuColumns& ColumnsOf(HMENU menu);

  TPopupMenuCallbacks callbacks_;
  HMENU root_ = nullptr;
  std::vector<int> commandIds_;           // command number - 1 -> entry Id
  std::map<HMENU, int> submenuIds_;       // submenu -> its entry's Id
  std::vector<int> rootIds_;              // the root's entry Ids by position; -1: a separator
  std::vector<HBITMAP> pictures_;
  std::vector<std::unique_ptr<TItem>> items_;   // item data - 1 -> the item
  std::unique_ptr<TWin32MenuMetrics> metrics_;  // at the owner's density, while tracked
  std::map<HMENU, TMenuColumns> columns_;
  bool boundsReported_ = false;
};
