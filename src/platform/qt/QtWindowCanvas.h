#pragma once
// IWindowCanvas over a QPainter of a window's paint event.

#include <QImage>
#include <QPainter>

#include "platform/WindowSystem.h"

class TQtWindowCanvas : public IWindowCanvas {
 public:
  // `scratch` holds the pixels of small bitmap paints from one paint to the
  // next (the magnifier's view every 10 ms), so they cost no allocation.
  TQtWindowCanvas(QPainter& painter, QImage& scratch) : painter_(painter), scratch_(scratch) {}
  // Unscaled: one bitmap pixel on one window pixel.
  void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) override;
  void FillRect(const TRect& rect, TColor color) override;
  void PaintText(int x, int y, const std::string& text, const TFontDesc& font, TColor color,
                 const TRect& clip) override;

 private:
  // A 32-bit bitmap drawn unscaled has the backing store's own layout
  // (blue, green, red, then alpha there): its rows are copied straight in,
  // made opaque, one pass instead of a conversion into an image and that
  // image's drawing. False where the painter would do more than copy
  // (clipped, transformed, not the raster engine).
  bool CopyIntoBackingStore(int x, int y, const TBitmap& source, const TRect& sourceRect);

  QPainter& painter_;
  QImage& scratch_;
};
