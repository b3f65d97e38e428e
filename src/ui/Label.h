#pragma once
// TLabel: one line of text. With AutoSize (the default) its size follows the
// text in its font; its background is the parent's colour unless a colour
// of its own is set, and none at all when Transparent.

#include <string>

#include "ui/Controls.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  void SetFont(const TFont& font) override;
  // The parent's colour while ParentColor (cleared by SetLabelColor).
  TColor BackgroundColor() const;
  void SetLabelColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  // Recomputes the size from the text (AutoSize); runs when the label is
  // placed on a form and whenever its text or font changes.
  void AdjustSize();

 protected:
  void Paint(TPaintContext& context) override;

 private:
  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = false;
  bool parentColor_ = true;
};
