// The reference for the magnifier's redraw: a Qt window of 264 x 264 pixels
// that paints one image of its size every 10 ms (a precise timer, a
// repaint, the image drawn as it is: no background, no conversion). Its
// title is "BareQtPaint". Esc ends it.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class BarePaint : public QWidget {
 public:
  BarePaint() : image_(264, 264, QImage::Format_RGB32) {
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) image_.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(image_.size());
    setWindowTitle("BareQtPaint");
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { repaint(); });
    timer_.start(10);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) close();
  }

 private:
  QImage image_;
  QTimer timer_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BarePaint window;
  window.move(200, 200);
  window.show();
  return app.exec();
}
