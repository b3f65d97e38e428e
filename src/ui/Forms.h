#pragma once
// TForm: a top-level window of the program. The form keeps the logic
// (style, events, routing of mouse and keys to its controls and menus); its
// window peer, made by the platform's window system, shows it.

#include <memory>
#include <string>

#include "platform/WindowSystem.h"
#include "ui/Controls.h"

class TApplication;

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm;

// The form's drawing surface as far as the program uses it: its font and
// text measurement.
class TFormCanvas {
 public:
  explicit TFormCanvas(TForm& form) : form_(form) {}
  TFont Font;
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

 private:
  TForm& form_;
};

class TForm : public TControl, private IWindowEvents {
 public:
  // A hidden form with a sizeable border, 160 x 120 at (0, 0). Forms are
  // made with TApplication::CreateForm, which runs OnCreate.
  explicit TForm(TApplication& application);
  ~TForm() override;

  TApplication& Application() const { return application_; }
  TForm* ParentForm() const override { return const_cast<TForm*>(this); }
  IWindowPeer& Peer() { return *peer_; }

  // Outer rectangle on the screen.
  TRect BoundsRect() const override { return peer_->Bounds(); }
  TPoint ClientOrigin() const override { return peer_->ClientOrigin(); }
  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override { return peer_->ClientSize().cx; }
  int ClientHeight() const override { return peer_->ClientSize().cy; }
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetClientSize(int width, int height);

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  const TBorderIcons& BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(const TBorderIcons& icons);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetIcon(const std::string& resourceName) { peer_->SetIconResource(resourceName); }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
  void SetCursor(TCursor cursor) override;

  // Showing runs OnShow first, hiding OnHide afterwards. Errors of OnCreate,
  // OnShow, OnHide and OnDestroy go to the standard exception display.
  void SetVisible(bool visible) override;
  // Close: OnCloseQuery may refuse; OnClose chooses the action (caHide by
  // default); closing the main form terminates the application.
  void Close();
  void BringToFront() { peer_->BringToFront(); }
  // This form stays above `owner` (null: none); before it is first shown.
  void SetOwnerForm(TForm* owner) { peer_->SetOwner(owner ? owner->peer_.get() : nullptr); }
  // Takes the keyboard focus; for a form not yet on screen, when it shows.
  void SetFocus();
  bool Minimized() const { return peer_->Minimized(); }
  TFormCanvas& Canvas() { return canvas_; }

  void Invalidate() override;
  void InvalidateClientRect(const TRect& rect);
  // Paints what is invalid now.
  void Update() { peer_->Update(); }
  void UpdateCursor();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseWheelEvent OnMouseWheel;

  // --- Used by the application and the controls ---
  void DoCreate();
  void DoDestroy();
  void ControlRemoved(TControl* control);
  // Clicks the item of the form's popup menu whose shortcut the key is
  // (also a hidden one); true when there was one.
  bool HandleShortCut(TKey key, TShiftState shift);

 protected:
  void Paint(TPaintContext& context) override;

 private:
  void PeerPaint(IWindowCanvas& canvas, const TRect& dirty) override;
  void PeerMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void PeerMouseMove(TShiftState shift, int x, int y) override;
  void PeerMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void PeerMouseWheel(TShiftState shift, int wheelDelta, TPoint screen) override;
  void PeerMouseLeave() override;
  bool PeerKeyDown(TKey key, TShiftState shift) override;
  void PeerKeyUp(TKey key, TShiftState shift) override;
  void PeerKeyPress(char16_t character) override;
  void PeerCloseRequest() override;
  void PeerMoved(const TRect& bounds) override;

  TPoint LocalPoint(const TControl* control, int x, int y) const;
  // The control under the resting pointer becomes the hovered one, with its
  // cursor, before the window appears: Windows gives a window shown under a
  // pointer that does not move the cursor of what is there, and so do we on
  // systems that send no move then (X11 sends none).
  void HoverAtPointer();
  void RunHandler(const TNotifyEvent& handler);
  void ApplyClientChange(int oldWidth, int oldHeight);

  TApplication& application_;
  std::unique_ptr<IWindowPeer> peer_;
  TFormCanvas canvas_;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_;
  std::string caption_;
  bool keyPreview_ = false;
  bool focusWhenShown_ = false;
  TControl* captureControl_ = nullptr;
  TControl* hoverControl_ = nullptr;
};
