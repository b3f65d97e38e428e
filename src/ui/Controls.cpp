#include "ui/Controls.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Forms.h"

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
  return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom));
}

bool IsEmpty(const TRect& rect) { return rect.Right <= rect.Left || rect.Bottom <= rect.Top; }

TRect Offset(const TRect& rect, TPoint by) {
  return Rect(rect.Left + by.X, rect.Top + by.Y, rect.Right + by.X, rect.Bottom + by.Y);
}

}  // namespace

// ---- TPaintContext ----

void TPaintContext::DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect) {
  const TRect target = Intersect(Offset(Rect(x, y, x + sourceRect.Width(), y + sourceRect.Height()), origin_), clip_);
  if (IsEmpty(target)) return;
  const int skipX = target.Left - (origin_.X + x);
  const int skipY = target.Top - (origin_.Y + y);
  canvas_.DrawBitmap(target.Left, target.Top, source,
                     Rect(sourceRect.Left + skipX, sourceRect.Top + skipY, sourceRect.Left + skipX + target.Width(),
                          sourceRect.Top + skipY + target.Height()));
}

void TPaintContext::FillRect(const TRect& rect, TColor color) {
  const TRect target = Intersect(Offset(rect, origin_), clip_);
  if (!IsEmpty(target)) canvas_.FillRect(target, color);
}

void TPaintContext::Text(int x, int y, const std::string& text, const TFont& font) {
  if (!Empty()) canvas_.PaintText(origin_.X + x, origin_.Y + y, text, font.Desc(), font.Color, clip_);
}

bool TPaintContext::Covers(const TRect& rect) const {
  const TRect inWindow = Offset(rect, origin_);
  return inWindow.Left <= clip_.Left && inWindow.Top <= clip_.Top && inWindow.Right >= clip_.Right &&
         inWindow.Bottom >= clip_.Bottom;
}

TPaintContext TPaintContext::Child(TPoint childOrigin, const TRect& childClipLocal) const {
  const TPoint origin{origin_.X + childOrigin.X, origin_.Y + childOrigin.Y};
  return TPaintContext(canvas_, origin, Intersect(clip_, Offset(childClipLocal, origin)));
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (parent_) {
    // This control and everything on it leave the form.
    if (TForm* form = parent_->ParentForm()) NotifyRemoved(*form, this);
    std::erase(parent_->controls_, this);
    parent_->InvalidateRect(bounds_);
    parent_ = nullptr;
  }
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
}

void TControl::NotifyRemoved(TForm& form, TControl* control) {
  form.ControlRemoved(control);
  for (TControl* child : control->controls_) NotifyRemoved(form, child);
}

TForm* TControl::ParentForm() const { return parent_ ? parent_->ParentForm() : nullptr; }

TApplication* TControl::ApplicationOf() const {
  if (TForm* form = ParentForm()) return &form->Application();
  return TComponent::ApplicationOf();
}

void TControl::SetParent(TControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    parent_->InvalidateRect(bounds_);
    if (TForm* form = parent_->ParentForm()) NotifyRemoved(*form, this);
    std::erase(parent_->controls_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->controls_.push_back(this);
    parent_->Realign();
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect old = bounds_;
  const TRect bounds = Rect(left, top, left + std::max(0, width), top + std::max(0, height));
  if (bounds == old) return;
  if (parent_) parent_->InvalidateRect(old);
  bounds_ = bounds;
  Invalidate();
  if (old.Width() != bounds.Width() || old.Height() != bounds.Height()) ClientResized(old.Width(), old.Height());
  if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

TPoint TControl::ClientOrigin() const {
  const TPoint topLeft{BoundsRect().Left, BoundsRect().Top};
  return parent_ ? parent_->ClientToScreen(topLeft) : topLeft;
}

TPoint TControl::ClientToScreen(TPoint point) const {
  const TPoint origin = ClientOrigin();
  return {origin.X + point.X, origin.Y + point.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
  const TPoint origin = ClientToScreen({0, 0});
  return {point.X - origin.X, point.Y - origin.Y};
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (!visible && parent_) parent_->InvalidateRect(bounds_);
  visible_ = visible;
  if (visible) Invalidate();
  if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* control = this; control; control = control->parent_)
    if (!control->visible_) return false;
  return true;
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (TForm* form = ParentForm()) form->UpdateCursor();
}

bool TControl::ShowHint() const {
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::SetShowHint(bool showHint) {
  showHint_ = showHint;
  parentShowHint_ = false;
  if (!showHint)
    if (TApplication* application = ApplicationOf()) application->HintSwitchedOff(this);
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  Invalidate();
}

void TControl::Invalidate() { InvalidateRect(Rect(0, 0, Width(), Height())); }

void TControl::InvalidateRect(const TRect& rect) {
  if (!Showing()) return;
  TForm* form = ParentForm();
  if (!form) return;
  // Clipped by every parent on the way up, as painting is: a control larger
  // than its parent (the magnifier's zoom picture in its panel) must not
  // repaint its neighbours each time it changes.
  TRect visible = Intersect(rect, Rect(0, 0, Width(), Height()));
  for (const TControl* control = this; control->parent_ && !IsEmpty(visible); control = control->parent_) {
    visible = Offset(visible, {control->bounds_.Left, control->bounds_.Top});
    visible = Intersect(visible, Rect(0, 0, control->parent_->ClientWidth(), control->parent_->ClientHeight()));
  }
  form->InvalidateClientRect(visible);
}

void TControl::Repaint() {
  Invalidate();
  if (TForm* form = ParentForm()) form->Update();
}

TRect TControl::RectInForm() const {
  TRect rect = Rect(0, 0, Width(), Height());
  for (const TControl* control = this; control->parent_; control = control->parent_) {
    rect = Offset(rect, {control->bounds_.Left, control->bounds_.Top});
  }
  return rect;
}

TControl* TControl::ControlAt(TPoint point) {
  if (point.X < 0 || point.Y < 0 || point.X >= ClientWidth() || point.Y >= ClientHeight()) return nullptr;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* child = *it;
    if (!child->visible_ || !child->enabled_) continue;
    const TRect bounds = child->bounds_;
    if (point.X < bounds.Left || point.Y < bounds.Top || point.X >= bounds.Right || point.Y >= bounds.Bottom)
      continue;
    if (TControl* hit = child->ControlAt({point.X - bounds.Left, point.Y - bounds.Top})) return hit;
  }
  return this;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Paint(TPaintContext&) {}

void TControl::PaintTree(TPaintContext& context) {
  if (context.Empty()) return;
  // Painted over anyway when an opaque child covers all there is to paint
  // (the magnifier's view: its form and its panel under the zoom picture).
  const bool covered = std::any_of(controls_.begin(), controls_.end(), [&context](const TControl* child) {
    return child->visible_ && child->Opaque() && context.Covers(child->bounds_);
  });
  if (!covered) Paint(context);
  for (TControl* child : controls_) {
    if (!child->visible_) continue;
    const TRect bounds = child->bounds_;
    TPaintContext childContext = context.Child({bounds.Left, bounds.Top}, Rect(0, 0, bounds.Width(), bounds.Height()));
    child->PaintTree(childContext);
  }
}

void TControl::ClientResized(int oldWidth, int oldHeight) {
  const int deltaWidth = ClientWidth() - oldWidth;
  const int deltaHeight = ClientHeight() - oldHeight;
  for (TControl* child : controls_)
    if (child->align_ == TAlign::alNone) child->ApplyAnchors(deltaWidth, deltaHeight);
  Realign();
}

void TControl::ApplyAnchors(int deltaWidth, int deltaHeight) {
  int left = bounds_.Left, top = bounds_.Top, width = bounds_.Width(), height = bounds_.Height();
  if (anchors_.akRight) {
    if (anchors_.akLeft) width += deltaWidth; else left += deltaWidth;
  }
  if (anchors_.akBottom) {
    if (anchors_.akTop) height += deltaHeight; else top += deltaHeight;
  }
  SetBounds(left, top, width, height);
}

void TControl::Realign() {
  TRect space = Rect(0, 0, ClientWidth(), ClientHeight());
  for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* child : controls_) {
      if (child->align_ != pass || !child->visible_) continue;
      const int w = child->bounds_.Width(), h = child->bounds_.Height();
      TRect target = space;
      switch (pass) {
        case TAlign::alTop: target.Bottom = space.Top + h; space.Top += h; break;
        case TAlign::alBottom: target.Top = space.Bottom - h; space.Bottom -= h; break;
        case TAlign::alLeft: target.Right = space.Left + w; space.Left += w; break;
        case TAlign::alRight: target.Left = space.Right - w; space.Right -= w; break;
        default: break;
      }
      if (target != child->bounds_) {
        const TRect old = child->bounds_;
        InvalidateRect(old);
        child->bounds_ = target;
        child->Invalidate();
        if (old.Width() != target.Width() || old.Height() != target.Height())
          child->ClientResized(old.Width(), old.Height());
      }
    }
  }
}

std::string GetShortHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

std::string HintOf(const TControl* control) {
  for (; control; control = control->Parent())
    if (!control->Hint().empty()) return control->Hint();
  return {};
}
