#include "ui/Panel.h"

#include "ui/Application.h"

void DrawFrame3D(TPaintContext& context, TRect rect, TColor topLeft, TColor bottomRight, int width) {
  for (int i = 0; i < width; ++i) {
    context.FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1), topLeft);
    context.FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), topLeft);
    context.FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), bottomRight);
    context.FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom), bottomRight);
    rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
  }
}

namespace {

void DrawBevel(TPaintContext& context, TRect& rect, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  const bool raised = cut == TBevelCut::bvRaised;
  DrawFrame3D(context, rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
  rect = Rect(rect.Left + width, rect.Top + width, rect.Right - width, rect.Bottom - width);
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void TPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut bevel) {
  bevelInner_ = bevel;
  Invalidate();
}

void TPanel::SetBevelWidth(int width) {
  bevelWidth_ = width;
  Invalidate();
}

void TPanel::Paint(TPaintContext& context) {
  TRect rect = Rect(0, 0, Width(), Height());
  context.FillRect(rect, Color());
  DrawBevel(context, rect, bevelOuter_, bevelWidth_);
  DrawBevel(context, rect, bevelInner_, bevelWidth_);
  if (caption_.empty()) return;
  TApplication* application = ApplicationOf();
  if (!application) return;
  const TSize extent = application->Platform().Windows.TextExtent(Font().Desc(), caption_);
  int x = rect.Left;
  if (alignment_ == TAlignment::taCenter) x = rect.Left + (rect.Width() - extent.cx) / 2;
  if (alignment_ == TAlignment::taRightJustify) x = rect.Right - extent.cx;
  context.Text(x, rect.Top + (rect.Height() - extent.cy) / 2, caption_, Font());
}

TBevel::TBevel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Invalidate();
}

void TBevel::Paint(TPaintContext& context) {
  const TColor first = style_ == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor second = style_ == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  switch (shape_) {
    case TBevelShape::bsBox: DrawFrame3D(context, Rect(0, 0, w, h), first, second, 1); break;
    case TBevelShape::bsFrame:
      // Two offset frames make the etched line.
      DrawFrame3D(context, Rect(0, 0, w - 1, h - 1), first, first, 1);
      DrawFrame3D(context, Rect(1, 1, w, h), second, second, 1);
      break;
    case TBevelShape::bsTopLine:
      context.FillRect(Rect(0, 0, w, 1), first);
      context.FillRect(Rect(0, 1, w, 2), second);
      break;
    case TBevelShape::bsBottomLine:
      context.FillRect(Rect(0, h - 2, w, h - 1), first);
      context.FillRect(Rect(0, h - 1, w, h), second);
      break;
    case TBevelShape::bsLeftLine:
      context.FillRect(Rect(0, 0, 1, h), first);
      context.FillRect(Rect(1, 0, 2, h), second);
      break;
    case TBevelShape::bsRightLine:
      context.FillRect(Rect(w - 2, 0, w - 1, h), first);
      context.FillRect(Rect(w - 1, 0, w, h), second);
      break;
    case TBevelShape::bsSpacer: break;
  }
}
