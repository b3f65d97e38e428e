#include "platform/linux/QtWindowCanvas.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/linux/QtSupport.h"

void TQtWindowCanvas::DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) {
  // The part of sourceRect inside the bitmap, moved with it.
  const int left = std::max(sourceRect.Left, 0);
  const int top = std::max(sourceRect.Top, 0);
  const int right = std::min(sourceRect.Right, source.Width());
  const int bottom = std::min(sourceRect.Bottom, source.Height());
  if (left >= right || top >= bottom) return;
  const QPoint at(x + left - sourceRect.Left, y + top - sourceRect.Top);
  if (RowImageOf(source, top).isNull()) {
    painter_.drawImage(at, ImageOf(source, sourceRect));
    return;
  }
  // Row by row straight from the bitmap's memory: its rows are bottom-up,
  // which no image can wrap whole, and a converted copy of a full-screen
  // snapshot would cost more than the paint itself.
  const QRect columns(left, 0, right - left, 1);
  for (int row = top; row < bottom; ++row) {
    painter_.drawImage(QPoint(at.x(), at.y() + row - top), RowImageOf(source, row), columns);
  }
}

void TQtWindowCanvas::FillRect(const TRect& rect, TColor color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ColorOf(color));
}

void TQtWindowCanvas::PaintText(int x, int y, const std::string& text, const TFontDesc& font,
                                TColor color, const TRect& clip) {
  painter_.save();
  painter_.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
  const QFont qfont = FontFor(font);
  painter_.setFont(qfont);
  painter_.setPen(ColorOf(color));
  // (x, y) is the text's top-left corner; Qt draws from the baseline.
  painter_.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), QString::fromStdString(text));
  painter_.restore();
}
