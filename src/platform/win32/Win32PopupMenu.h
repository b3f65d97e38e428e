#pragma once
// A popup menu built from TMenuEntry items and tracked modally over its
// owner window. The owner forwards WM_MENUSELECT and WM_INITMENUPOPUP.

#include <map>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"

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

 private:
  void Fill(HMENU menu, const std::vector<TMenuEntry>& items);
  void Clear(HMENU menu);
  HBITMAP PictureFor(const TBitmap& picture);
  void ReportShownBounds();

  TPopupMenuCallbacks callbacks_;
  HMENU root_ = nullptr;
  std::vector<int> commandIds_;           // command number - 1 -> entry Id
  std::map<HMENU, int> submenuIds_;       // submenu -> its entry's Id
  std::vector<HBITMAP> pictures_;
  bool boundsReported_ = false;
};
