#include "platform/sim/SimWindow.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "platform/sim/SimWindowSystem.h"

namespace {

// Paints a form into the window's picture, clipped to the dirty area.
class TSimCanvas : public IWindowCanvas {
 public:
  TSimCanvas(TBitmap& picture, const TRect& clip) : picture_(picture), clip_(clip) {}

  void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) override {
    const int left = std::max(x, clip_.Left);
    const int top = std::max(y, clip_.Top);
    const int right = std::min(x + sourceRect.Width(), clip_.Right);
    const int bottom = std::min(y + sourceRect.Height(), clip_.Bottom);
    if (right <= left || bottom <= top) return;
    picture_.Canvas().BitBlt(left, top, right - left, bottom - top, source, sourceRect.Left + (left - x),
                             sourceRect.Top + (top - y));
  }

  void FillRect(const TRect& rect, TColor color) override {
    const TRect clipped = Rect(std::max(rect.Left, clip_.Left), std::max(rect.Top, clip_.Top),
                               std::min(rect.Right, clip_.Right), std::min(rect.Bottom, clip_.Bottom));
    if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top) return;
    TCanvas& canvas = picture_.Canvas();
    canvas.Brush.Color = color;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(clipped);
  }

  // The sim draws no glyphs; forms' texts are checked on the forms.
  void PaintText(int, int, const std::string&, const TFontDesc&, TColor, const TRect&) override {}

 private:
  TBitmap& picture_;
  TRect clip_;
};

TRect Union(const TRect& a, const TRect& b) {
  if (a.Right <= a.Left || a.Bottom <= a.Top) return b;
  return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom));
}

}  // namespace

TSimWindow::TSimWindow(TSimWindowSystem& system, IWindowEvents& events) : system_(system), events_(events) {
  bounds_ = Rect(0, 0, 160, 120);
}

TSimWindow::~TSimWindow() { system_.WindowDestroyed(*this); }

TRect TSimWindow::FrameInsets() const {
  if (borderStyle_ == TFormBorderStyle::bsNone) return {};
  return Rect(FrameWidth, FrameWidth + CaptionHeight, FrameWidth, FrameWidth);
}

void TSimWindow::SetBounds(const TRect& bounds) {
  const TSize before = ClientSize();
  bounds_ = bounds;
  if (ClientSize() != before) Invalidate(Rect(0, 0, ClientSize().cx, ClientSize().cy));
}

void TSimWindow::SetClientSize(int width, int height) {
  const TRect insets = FrameInsets();
  SetBounds(Rect(bounds_.Left, bounds_.Top, bounds_.Left + insets.Left + std::max(0, width) + insets.Right,
                 bounds_.Top + insets.Top + std::max(0, height) + insets.Bottom));
}

TSize TSimWindow::ClientSize() const {
  const TRect insets = FrameInsets();
  return {std::max(0, bounds_.Width() - insets.Left - insets.Right),
          std::max(0, bounds_.Height() - insets.Top - insets.Bottom)};
}

TPoint TSimWindow::ClientOrigin() const {
  const TRect insets = FrameInsets();
  return {bounds_.Left + insets.Left, bounds_.Top + insets.Top};
}

void TSimWindow::SetBorder(TFormBorderStyle style, const TBorderIcons& icons) {
  const TSize client = ClientSize();
  borderStyle_ = style;
  borderIcons_ = icons;
  SetClientSize(client.cx, client.cy);
}

void TSimWindow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    Invalidate(Rect(0, 0, ClientSize().cx, ClientSize().cy));
    system_.WindowShown(*this);
  } else {
    system_.WindowHidden(*this);
  }
}

void TSimWindow::BringToFront() { system_.Raise(*this); }

void TSimWindow::SetFocus() { system_.FocusWindow(*this); }

void TSimWindow::Invalidate(const TRect& clientRect) {
  ++invalidateCount_;
  const TSize client = ClientSize();
  const TRect clipped = Rect(std::max(clientRect.Left, 0), std::max(clientRect.Top, 0),
                             std::min(clientRect.Right, client.cx), std::min(clientRect.Bottom, client.cy));
  if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top) return;
  invalidatedPixels_ += std::int64_t(clipped.Width()) * clipped.Height();
  dirty_.Area = Union(dirty_.Area, clipped);
}

void TSimWindow::Update() { ++updateCount_; }

const TBitmap& TSimWindow::Picture() {
  const TSize client = ClientSize();
  if (picture_.Width() != client.cx || picture_.Height() != client.cy) {
    picture_ = TBitmap(client.cx, client.cy, TPixelFormat::pf32bit);
    dirty_.Area = Rect(0, 0, client.cx, client.cy);
  }
  if (!dirty_.Empty()) {
    const TRect area = dirty_.Area;
    dirty_.Area = TRect{};
    TSimCanvas canvas(picture_, area);
    events_.PeerPaint(canvas, area);
  }
  return picture_;
}

void TSimWindow::ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen, TPopupAlignment alignment,
                               TPopupMenuCallbacks callbacks) {
  system_.PopupMenuShown(*this, items, screen, alignment, std::move(callbacks));
}
