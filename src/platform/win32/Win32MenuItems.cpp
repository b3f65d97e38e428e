#include "platform/win32/Win32MenuItems.h"

#include <algorithm>
#include <cwctype>

#include "platform/win32/Win32Dpi.h"

namespace {

constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
constexpr UINT kShortCutFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;

// The screen's device context with the menu font, for measuring.
class TMeasuringDC {
 public:
  explicit TMeasuringDC(HFONT font) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
  ~TMeasuringDC() {
    SelectObject(dc_, previous_);
    ReleaseDC(nullptr, dc_);
  }
  TMeasuringDC(const TMeasuringDC&) = delete;
  TMeasuringDC& operator=(const TMeasuringDC&) = delete;
  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

int TextWidth(HDC dc, const std::wstring& text, UINT format) {
  if (text.empty()) return 0;
  RECT rect{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &rect, format | DT_CALCRECT);
  return rect.right - rect.left;
}

// A check mark, or a dot for a radio item, in the square at (x, y).
void DrawMark(HDC dc, int x, int y, int size, bool radio, COLORREF color) {
  if (radio) {
    const int diameter = std::max(4, size * 2 / 5);
    const int left = x + (size - diameter) / 2;
    const int top = y + (size - diameter) / 2;
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, left, top, left + diameter, top + diameter);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    return;
  }
  const int width = std::max(1, (size + 4) / 8);
  HPEN pen = CreatePen(PS_SOLID, width, color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT stroke[3] = {{x + size * 2 / 10, y + size / 2},
                           {x + size * 4 / 10, y + size * 7 / 10},
                           {x + size * 8 / 10, y + size * 3 / 10}};
  Polyline(dc, stroke, 3);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawPicture(HDC dc, const TMenuItemLook& item, int x, int y, bool disabled) {
  if (disabled) {
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(item.Picture), 0, x, y,
               item.PictureWidth, item.PictureHeight, DST_BITMAP | DSS_DISABLED);
    return;
  }
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, item.Picture);
  BitBlt(dc, x, y, item.PictureWidth, item.PictureHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace

TWin32MenuMetrics::TWin32MenuMetrics(UINT dpi) {
  const NONCLIENTMETRICSW system = NonClientMetricsForDpi(dpi);
  font_ = CreateFontIndirectW(&system.lfMenuFont);
  if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  TMeasuringDC dc(font_);
  TEXTMETRICW text{};
  GetTextMetricsW(dc.Handle(), &text);
  textHeight_ = int(text.tmHeight);
  markSize_ = std::max(SystemMetricForDpi(SM_CXMENUCHECK, dpi), int(text.tmHeight) * 3 / 4);
  gap_ = std::max(ScaleForDpi(4, dpi), int(text.tmAveCharWidth) / 2);
  shortCutGap_ = std::max(ScaleForDpi(16, dpi), int(text.tmAveCharWidth) * 3);
  padding_ = ScaleForDpi(2, dpi);
}

TWin32MenuMetrics::~TWin32MenuMetrics() {
  if (font_ && font_ != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font_);
}

TMenuColumns MenuColumnsOf(const TWin32MenuMetrics& metrics,
                           const std::vector<const TMenuItemLook*>& items) {
  TMeasuringDC dc(metrics.Font());
  TMenuColumns columns;
  for (const TMenuItemLook* item : items) {
    if (item->Picture) columns.PictureWidth = std::max(columns.PictureWidth, item->PictureWidth);
    columns.CaptionWidth =
        std::max(columns.CaptionWidth, TextWidth(dc.Handle(), item->Caption, kCaptionFormat));
    columns.ShortCutWidth =
        std::max(columns.ShortCutWidth, TextWidth(dc.Handle(), item->ShortCut, kShortCutFormat));
  }
  return columns;
}

TMenuItemLayout MenuItemLayout(const TWin32MenuMetrics& metrics, const TMenuColumns& columns,
                               const TMenuItemLook& item) {
  TMenuItemLayout layout;
  const int gap = metrics.Gap();
  layout.MarkLeft = gap;
  layout.PictureLeft = layout.MarkLeft + metrics.MarkSize() + gap;
  layout.CaptionLeft =
      layout.PictureLeft + (columns.PictureWidth > 0 ? columns.PictureWidth + gap : 0);
  layout.ShortCutLeft = layout.CaptionLeft + columns.CaptionWidth + metrics.ShortCutGap();
  // Room on the right for a submenu's arrow, which the system draws.
  const int end = columns.ShortCutWidth > 0 ? layout.ShortCutLeft + columns.ShortCutWidth
                                            : layout.CaptionLeft + columns.CaptionWidth;
  layout.Width = end + gap + metrics.MarkSize();
  layout.Height = std::max({metrics.TextHeight() + 2 * metrics.Padding(),
                            metrics.MarkSize() + 2 * metrics.Padding(),
                            item.Picture ? item.PictureHeight + 2 * metrics.Padding() : 0});
  return layout;
}

void DrawMenuItem(const DRAWITEMSTRUCT& draw, const TWin32MenuMetrics& metrics,
                  const TMenuColumns& columns, const TMenuItemLook& item) {
  HDC dc = draw.hDC;
  const RECT& area = draw.rcItem;
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  BOOL flat = FALSE;
  SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
  const int background = selected ? (flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT) : COLOR_MENU;
  FillRect(dc, &area, GetSysColorBrush(background));
  const COLORREF ink = GetSysColor(disabled   ? COLOR_GRAYTEXT
                                   : selected ? COLOR_HIGHLIGHTTEXT
                                              : COLOR_MENUTEXT);

  const TMenuItemLayout layout = MenuItemLayout(metrics, columns, item);
  const int middle = (area.top + area.bottom) / 2;
  if (draw.itemState & ODS_CHECKED)
    DrawMark(dc, area.left + layout.MarkLeft, middle - metrics.MarkSize() / 2, metrics.MarkSize(),
             item.Radio, ink);
  if (item.Picture) {
    const int x = area.left + layout.PictureLeft + (columns.PictureWidth - item.PictureWidth) / 2;
    DrawPicture(dc, item, x, middle - item.PictureHeight / 2, disabled);
  }

  HGDIOBJ previousFont = SelectObject(dc, metrics.Font());
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColor = SetTextColor(dc, ink);
  RECT caption{area.left + layout.CaptionLeft, area.top, area.left + layout.ShortCutLeft,
               area.bottom};
  const UINT accelerators = (draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
  DrawTextW(dc, item.Caption.c_str(), int(item.Caption.size()), &caption,
            kCaptionFormat | accelerators);
  if (!item.ShortCut.empty()) {
    RECT shortCut{area.left + layout.ShortCutLeft, area.top, area.right, area.bottom};
    DrawTextW(dc, item.ShortCut.c_str(), int(item.ShortCut.size()), &shortCut, kShortCutFormat);
  }
  SetTextColor(dc, previousColor);
  SetBkMode(dc, previousMode);
  SelectObject(dc, previousFont);
}

wchar_t AcceleratorOf(const std::wstring& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return wchar_t(std::towupper(caption[i + 1]));
    ++i;  // "&&" shows one ampersand
  }
  return 0;
}
