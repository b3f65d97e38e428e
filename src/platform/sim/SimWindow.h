#pragma once
// One window of the simulated desktop: what the program told it (bounds,
// style, caption, cursor, visibility) and the picture of its client area,
// painted by its form when a test looks at it.

#include <cstdint>
#include <string>

#include "gfx/Bitmap.h"
#include "platform/WindowSystem.h"

class TSimWindowSystem;

class TSimWindow : public IWindowPeer {
 public:
  TSimWindow(TSimWindowSystem& system, IWindowEvents& events);
  ~TSimWindow() override;
  TSimWindow(const TSimWindow&) = delete;
  TSimWindow& operator=(const TSimWindow&) = delete;

  void SetBounds(const TRect& bounds) override;
  TRect Bounds() const override { return bounds_; }
  void SetClientSize(int width, int height) override;
  TSize ClientSize() const override;
  TPoint ClientOrigin() const override;
  void SetBorder(TFormBorderStyle style, const TBorderIcons& icons) override;
  void SetFormStyle(TFormStyle style) override { formStyle_ = style; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetIconResource(const std::string& name) override { icon_ = name; }
  void SetVisible(bool visible) override;
  bool Visible() const override { return visible_; }
  bool Minimized() const override { return minimized_; }
  void SetCursor(TCursor cursor) override { cursor_ = cursor; }
  void BringToFront() override;
  void SetOwner(IWindowPeer* owner) override { owner_ = dynamic_cast<TSimWindow*>(owner); }
  TSimWindow* Owner() const { return owner_; }
  void SetFocus() override;
  void Invalidate(const TRect& clientRect) override;
  void Update() override;
  void ShowPopupMenu(const std::vector<TMenuEntry>& items, TPoint screen, TPopupAlignment alignment,
                     TPopupMenuCallbacks callbacks) override;

  // For tests.
  IWindowEvents& Events() { return events_; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  const TBorderIcons& BorderIcons() const { return borderIcons_; }
  TFormStyle FormStyle() const { return formStyle_; }
  const std::string& Caption() const { return caption_; }
  const std::string& IconResource() const { return icon_; }
  TCursor Cursor() const { return cursor_; }
  // Minimised by the user (the sim has no other way).
  void SetMinimized(bool minimized) { minimized_ = minimized; }
  // The client area as painted, pf32bit; paints what is invalid first.
  const TBitmap& Picture();
  // Paints requested at once (Update) and invalidations received.
  int UpdateCount() const { return updateCount_; }
  int InvalidateCount() const { return invalidateCount_; }
  // Pixels of all invalidations received, each clipped to the client area.
  std::int64_t InvalidatedPixels() const { return invalidatedPixels_; }
  bool HasInvalidArea() const { return !dirty_.Empty(); }
  // Outer frame sizes the sim uses for bsSingle and the other framed styles.
  static constexpr int FrameWidth = 3;
  static constexpr int CaptionHeight = 19;

 private:
  struct TDirty {
    TRect Area;
    bool Empty() const { return Area.Right <= Area.Left || Area.Bottom <= Area.Top; }
  };
  TRect FrameInsets() const;  // left, top, right, bottom thickness

  TSimWindowSystem& system_;
  IWindowEvents& events_;
  TSimWindow* owner_ = nullptr;
  TRect bounds_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  std::string caption_;
  std::string icon_;
  bool visible_ = false;
  bool minimized_ = false;
  TCursor cursor_ = TCursor::crDefault;
  TBitmap picture_;
  TDirty dirty_;
  int updateCount_ = 0;
  int invalidateCount_ = 0;
  std::int64_t invalidatedPixels_ = 0;
};
