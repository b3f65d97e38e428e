#pragma once
// The hint window: a small framed panel of text lines that never takes the
// focus and stays inside the monitor it is shown on.

#include <QStringList>
#include <QWidget>

#include <string>

#include "gfx/Types.h"

// Where a hint of `width` x `height` at `at` stands: moved left and up as far
// as needed to stay on `monitor` (the frozen desktop covers the panels, so
// the whole monitor is the limit), never past its left or top edge.
TPoint HintWindowPlace(TPoint at, int width, int height, const TRect& monitor);

class TQtHintWindow : public QWidget {
 public:
  TQtHintWindow();
  void ShowText(const std::string& text, TPoint screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_;
};
