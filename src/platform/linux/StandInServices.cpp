#include "platform/linux/StandInServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/linux/QtSupport.h"

bool TQtClipboard::SetBitmap(const TBitmap& bitmap) {
  QImage image = ImageOf(bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()});
  if (image.isNull()) return false;
  QGuiApplication::clipboard()->setImage(image.convertToFormat(QImage::Format_RGB32));
  return true;
}

std::optional<TBitmap> TQtClipboard::GetBitmap() {
  const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  TBitmap bitmap(image.width(), image.height(), TPixelFormat::pf32bit);
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      bitmap.SetPixel(x, y, RGB(std::uint8_t(qRed(from[x])), std::uint8_t(qGreen(from[x])),
                                std::uint8_t(qBlue(from[x]))));
    }
  }
  return bitmap;
}
