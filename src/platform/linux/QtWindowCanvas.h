#pragma once
// IWindowCanvas over a QPainter of a window's paint event.

#include <QPainter>

#include "platform/WindowSystem.h"

class TQtWindowCanvas : public IWindowCanvas {
 public:
  explicit TQtWindowCanvas(QPainter& painter) : painter_(painter) {}
  // Unscaled: one bitmap pixel on one window pixel.
  void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) override;
  void FillRect(const TRect& rect, TColor color) override;
  void PaintText(int x, int y, const std::string& text, const TFontDesc& font, TColor color,
                 const TRect& clip) override;

 private:
  QPainter& painter_;
};
