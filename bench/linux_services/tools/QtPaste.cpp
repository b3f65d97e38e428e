// qt-paste: pastes the clipboard as a Qt program does (QClipboard on the
// xcb platform, with Qt's own time-outs) and says what it got.
// Usage: qt-paste [MIME-TYPE]   (default image/png)
// Prints "BYTES WIDTHxHEIGHT" (the size of the decoded picture, 0x0 when it
// is none); exit status 1 when nothing came.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  // Decoded whatever its size (Qt refuses pictures over 128 MB by default).
  QImageReader::setAllocationLimit(0);
  const QString type = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("image/png");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QByteArray bytes = data ? data->data(type) : QByteArray();
  const QImage image = QImage::fromData(bytes);
  std::printf("%lld %dx%d\n", static_cast<long long>(bytes.size()), image.width(), image.height());
  return bytes.isEmpty() ? 1 : 0;
}
