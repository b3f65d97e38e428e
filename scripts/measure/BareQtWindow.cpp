// The reference for the native program's start: a bare Qt window that covers
// the virtual screen, above other windows and without a frame, and paints one
// colour. Esc ends it.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(200, 30, 160)); }
  void keyPressEvent(QKeyEvent *event) override {
    if (event->key() == Qt::Key_Escape) close();
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window.setGeometry(QGuiApplication::primaryScreen()->virtualGeometry());
  window.show();
  return app.exec();
}
