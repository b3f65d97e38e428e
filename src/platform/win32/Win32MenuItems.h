#pragma once
// The popup menu's items drawn by the program (owner-drawn), laid out with
// the system's menu font and metrics at the owner window's density: a column
// for the check mark or radio dot, one for the pictures, the captions, and
// the shortcuts in a column of their own, each a gap from the next. The
// system's own layout under Wine lets a shortcut touch its caption and a
// caption its picture, and keeps pictures and marks at 96 dpi sizes.

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Win32.h"

// What one item shows.
struct TMenuItemLook {
  std::wstring Caption;   // "&" marks the accelerator letter
  std::wstring ShortCut;  // may be empty
  HBITMAP Picture = nullptr;
  int PictureWidth = 0;
  int PictureHeight = 0;
  bool Radio = false;  // a checked radio item shows a dot instead of a check mark
};

// The menu font and the sizes of marks and gaps at one density.
class TWin32MenuMetrics {
 public:
  explicit TWin32MenuMetrics(UINT dpi);
  ~TWin32MenuMetrics();
  TWin32MenuMetrics(const TWin32MenuMetrics&) = delete;
  TWin32MenuMetrics& operator=(const TWin32MenuMetrics&) = delete;

  HFONT Font() const { return font_; }
  int MarkSize() const { return markSize_; }  // the check mark's square, also the arrow's room
  int Gap() const { return gap_; }            // between the columns, and at the edges
  int ShortCutGap() const { return shortCutGap_; }  // between captions and shortcuts
  int TextHeight() const { return textHeight_; }
  int Padding() const { return padding_; }  // above and below a caption or picture

 private:
  HFONT font_ = nullptr;
  int markSize_ = 0;
  int gap_ = 0;
  int shortCutGap_ = 0;
  int textHeight_ = 0;
  int padding_ = 0;
};

// The columns of one menu (without its submenus): the widest picture,
// caption and shortcut among its items.
struct TMenuColumns {
  int PictureWidth = 0;
  int CaptionWidth = 0;
  int ShortCutWidth = 0;
};

TMenuColumns MenuColumnsOf(const TWin32MenuMetrics& metrics,
                           const std::vector<const TMenuItemLook*>& items);

// Where an item's parts stand, from the item's left edge.
struct TMenuItemLayout {
  int MarkLeft = 0;
  int PictureLeft = 0;
  int CaptionLeft = 0;
  int ShortCutLeft = 0;
  int Width = 0;
  int Height = 0;
};

TMenuItemLayout MenuItemLayout(const TWin32MenuMetrics& metrics, const TMenuColumns& columns,
                               const TMenuItemLook& item);

// Paints `item` as WM_DRAWITEM asks (state: selected, disabled, checked,
// accelerators hidden).
void DrawMenuItem(const DRAWITEMSTRUCT& draw, const TWin32MenuMetrics& metrics,
                  const TMenuColumns& columns, const TMenuItemLook& item);

// The accelerator letter of a caption ("&x"; "&&" is an ampersand), or 0.
wchar_t AcceleratorOf(const std::wstring& caption);
