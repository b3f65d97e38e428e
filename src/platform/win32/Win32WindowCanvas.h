#pragma once
// IWindowCanvas on a GDI device context in client coordinates.

#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"

class TWin32WindowCanvas : public IWindowCanvas {
 public:
  explicit TWin32WindowCanvas(HDC dc) : dc_(dc) {}

  void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) override;
  void FillRect(const TRect& rect, TColor color) override;
  void PaintText(int x, int y, const std::string& text, const TFontDesc& font, TColor color,
                 const TRect& clip) override;

 private:
  HDC dc_;
};
