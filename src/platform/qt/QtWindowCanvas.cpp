#include "platform/qt/QtWindowCanvas.h"

#include <QFontMetrics>
#include <QPaintEngine>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/qt/QtSupport.h"

namespace {

// Larger paints (a whole frozen desktop) get an image of their own, not kept.
constexpr qint64 ScratchPixels = 512 * 512;

}  // namespace

bool TQtWindowCanvas::CopyIntoBackingStore(int x, int y, const TBitmap& source,
                                           const TRect& sourceRect) {
  if (source.BitsPerPixel() != 32) return false;
  QPaintEngine* engine = painter_.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  auto* target = dynamic_cast<QImage*>(engine->paintDevice());
  // X11 backing stores are premultiplied ARGB even for opaque windows.
  if (!target || (target->format() != QImage::Format_RGB32 &&
                  target->format() != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  // A scaled backing store (a Wayland output's buffer scale) is copied into
  // only where the painter is scaled back to one pixel per pixel.
  const QTransform& transform = painter_.deviceTransform();
  if (transform.type() > QTransform::TxTranslate) return false;
  const int dx = int(transform.dx()), dy = int(transform.dy());
  if (dx != transform.dx() || dy != transform.dy()) return false;
  const int left = std::max(sourceRect.Left, 0), top = std::max(sourceRect.Top, 0);
  const int right = std::min(sourceRect.Right, source.Width()),
            bottom = std::min(sourceRect.Bottom, source.Height());
  if (left >= right || top >= bottom) return true;
  const QRect drawn(x + left - sourceRect.Left, y + top - sourceRect.Top, right - left,
                    bottom - top);
  // Only wholly inside the clips: the painter would clip a drawn image.
  if (painter_.hasClipping() && !(QRegion(drawn) - painter_.clipRegion()).isEmpty()) return false;
  const QRect inTarget = drawn.translated(dx, dy);
  if (!target->rect().contains(inTarget)) return false;
  const QRegion system = engine->systemClip();
  if (!system.isEmpty() && !(QRegion(inTarget) - system).isEmpty()) return false;
  // Both formats want the fourth byte opaque; ours leaves it unused.
  const int width = right - left;
  for (int row = top; row < bottom; ++row) {
    auto* to = reinterpret_cast<std::uint32_t*>(target->scanLine(inTarget.top() + row - top)) +
               inTarget.left();
    std::memcpy(to, source.ScanLine(row) + std::size_t(left) * 4, std::size_t(width) * 4);
    MakeOpaque(to, width);
  }
  return true;
}

void TQtWindowCanvas::DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) {
  if (CopyIntoBackingStore(x, y, source, sourceRect)) return;
  QImage temporary;
  QImage& image =
      qint64(sourceRect.Width()) * sourceRect.Height() <= ScratchPixels ? scratch_ : temporary;
  if (!CopyIntoImage(source, sourceRect, image)) return;
  // The part of sourceRect inside the bitmap, moved with it.
  const int left = std::max(sourceRect.Left, 0);
  const int top = std::max(sourceRect.Top, 0);
  painter_.drawImage(QPoint(x + left - sourceRect.Left, y + top - sourceRect.Top), image);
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
