#include "platform/win32/Win32WindowCanvas.h"

#include <algorithm>

#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32Text.h"

void TWin32WindowCanvas::DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) {
  // The part of sourceRect that lies inside the bitmap, moved with it.
  const int left = std::max(sourceRect.Left, 0);
  const int top = std::max(sourceRect.Top, 0);
  const int right = std::min(sourceRect.Right, source.Width());
  const int bottom = std::min(sourceRect.Bottom, source.Height());
  if (left >= right || top >= bottom) return;
  const TDibHeader header = DibHeaderOf(source);
  // The rows are bottom-up, so the source's y counts from the bottom edge.
  SetDIBitsToDevice(dc_, x + left - sourceRect.Left, y + top - sourceRect.Top, DWORD(right - left),
                    DWORD(bottom - top), left, source.Height() - bottom, 0, UINT(source.Height()),
                    source.Bits(), header.Info(), DIB_RGB_COLORS);
}

void TWin32WindowCanvas::FillRect(const TRect& rect, TColor color) {
  HBRUSH brush = CreateSolidBrush(color);
  const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
  ::FillRect(dc_, &area, brush);
  DeleteObject(brush);
}

void TWin32WindowCanvas::PaintText(int x, int y, const std::string& text, const TFontDesc& font,
                                   TColor color, const TRect& clip) {
  const std::wstring wide = Utf8ToWide(text);
  HGDIOBJ previousFont = SelectObject(dc_, FontFor(font));
  const int previousMode = SetBkMode(dc_, TRANSPARENT);
  const COLORREF previousColor = SetTextColor(dc_, color);
  const UINT previousAlign = SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const RECT area{clip.Left, clip.Top, clip.Right, clip.Bottom};
  ExtTextOutW(dc_, x, y, ETO_CLIPPED, &area, wide.c_str(), UINT(wide.size()), nullptr);
  SetTextAlign(dc_, previousAlign);
  SetTextColor(dc_, previousColor);
  SetBkMode(dc_, previousMode);
  SelectObject(dc_, previousFont);
}
