#include "ui/Label.h"

#include "ui/Application.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 32, 16); }

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetFont(const TFont& font) {
  TControl::SetFont(font);
  AdjustSize();
}

TColor TLabel::BackgroundColor() const {
  return parentColor_ && Parent() ? Parent()->Color() : Color();
}

void TLabel::SetLabelColor(TColor color) {
  parentColor_ = false;
  SetColor(color);
}

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  TApplication* application = ApplicationOf();
  if (!application) return;
  const TSize extent = application->Platform().Windows.TextExtent(Font().Desc(), caption_);
  SetBounds(Left(), Top(), extent.cx, extent.cy);
}

void TLabel::Paint(TPaintContext& context) {
  if (!transparent_) context.FillRect(Rect(0, 0, Width(), Height()), BackgroundColor());
  context.Text(0, 0, caption_, Font());
}
