#pragma once
// TControl: a rectangle of a form with position, visibility, alignment,
// cursor, hint, colour, font, popup menu and mouse events. Any control can
// hold others (Controls()); positions are relative to the parent's client
// area. Properties are read with Name() and written with SetName(); events
// are public std::function members.

#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"
#include "platform/Input.h"
#include "platform/WindowSystem.h"
#include "ui/Classes.h"

class TForm;
class TPopupMenu;
class IWindowCanvas;

// The system colours the forms use, as this program shows them.
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clBackground = RGB(58, 110, 165);  // the desktop colour
constexpr TColor clInfoBk = RGB(255, 255, 225);
constexpr TColor clInfoText = clBlack;
constexpr TColor clBtnFace = RGB(212, 208, 200);
constexpr TColor clBtnShadow = RGB(128, 128, 128);
constexpr TColor clBtnHighlight = clWhite;
constexpr TColor clWindowText = clBlack;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 13;  // pixels
  TColor Color = clWindowText;
  TFontDesc Desc() const { return {Name, Height}; }
  friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TAnchors {
  bool akLeft = true;
  bool akTop = true;
  bool akRight = false;
  bool akBottom = false;
  friend bool operator==(const TAnchors&, const TAnchors&) = default;
};

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// Paints one control: the window canvas with the control's origin and the
// clip rectangle of its parents, in window client coordinates.
class TPaintContext {
 public:
  TPaintContext(IWindowCanvas& canvas, TPoint origin, const TRect& clip)
      : canvas_(canvas), origin_(origin), clip_(clip) {}
  // All in the control's own coordinates.
  void DrawBitmap(int x, int y, const TBitmap& source, const TRect& sourceRect);
  void FillRect(const TRect& rect, TColor color);
  void Text(int x, int y, const std::string& text, const TFont& font);
  TPaintContext Child(TPoint childOrigin, const TRect& childClipLocal) const;
  bool Empty() const { return clip_.Right <= clip_.Left || clip_.Bottom <= clip_.Top; }
  // Whether `rect` (in the control's coordinates) covers the whole clip.
  bool Covers(const TRect& rect) const;

 private:
  IWindowCanvas& canvas_;
  TPoint origin_;
  TRect clip_;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TControl* Parent() const { return parent_; }
  // Adds the control to `parent`'s controls, in front of the others.
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return int(controls_.size()); }
  // The form this control lies on (itself for a form), or null.
  virtual TForm* ParentForm() const;
  TApplication* ApplicationOf() const override;

  int Left() const { return BoundsRect().Left; }
  int Top() const { return BoundsRect().Top; }
  int Width() const { return BoundsRect().Width(); }
  int Height() const { return BoundsRect().Height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  virtual void SetBounds(int left, int top, int width, int height);
  // Position in the parent's client area (a form: on the screen).
  virtual TRect BoundsRect() const { return bounds_; }
  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible together with every parent.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  const TAnchors& Anchors() const { return anchors_; }
  void SetAnchors(const TAnchors& anchors) { anchors_ = anchors; }

  TCursor Cursor() const { return cursor_; }
  virtual void SetCursor(TCursor cursor);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  // ShowHint as set, or inherited from the parent while ParentShowHint.
  bool ShowHint() const;
  // Setting ShowHint clears ParentShowHint; switching it off hides a hint
  // this control shows.
  void SetShowHint(bool showHint);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  virtual void SetFont(const TFont& font);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* popupMenu) { popupMenu_ = popupMenu; }

  // Marks the control for painting / paints it at once.
  virtual void Invalidate();
  void InvalidateRect(const TRect& rect);  // in the control's coordinates
  virtual void Repaint();

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;

  // --- Used by the forms ---
  // The deepest showing, enabled control at `point` (client coordinates of
  // this control), this control when no child holds it, null outside.
  TControl* ControlAt(TPoint point);
  // The rectangle in the form's client coordinates.
  TRect RectInForm() const;
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Paints the control and then its children, within `context`.
  void PaintTree(TPaintContext& context);

 protected:
  virtual void Paint(TPaintContext& context);
  // Whether Paint sets every pixel of the control's bounds: a parent then
  // leaves the area under it unpainted, as a parent window does for its
  // opaque children.
  virtual bool Opaque() const { return false; }
  // The client area of this control changed size: realign the children.
  void ClientResized(int oldWidth, int oldHeight);
  void Realign();
  void SetBoundsRaw(const TRect& bounds) { bounds_ = bounds; }

 private:
  void ApplyAnchors(int deltaWidth, int deltaHeight);
  static void NotifyRemoved(TForm& form, TControl* control);

  TControl* parent_ = nullptr;
  std::vector<TControl*> controls_;
  TRect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_;
  TCursor cursor_ = TCursor::crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TColor color_ = clBtnFace;
  TFont font_;
  TPopupMenu* popupMenu_ = nullptr;
};

// The text of a hint before and after its "|": the short hint shows in the
// hint window, the long one becomes the application's Hint.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);
// The hint of a control, else of its nearest parent that has one.
std::string HintOf(const TControl* control);
