#pragma once
// The system's message box made to hold its whole text. It measures the text
// once and sizes its text control to the widest line; the control then wraps
// the text again at that width, with its own flags, and where the two
// disagree by a pixel (under Wine) a last word or stop falls onto a line
// below the control and is not shown. The control is measured again here as
// it draws (DrawText with DT_CALCRECT, its font and flags) and grown until
// the text fits; the box grows with it.

#include <functional>
#include <string>

#include "platform/win32/Win32.h"

// The size a text control needs, `width` wide and `height` high now, for
// its text: wider a `step` at a time (at most `limit`) until the text takes
// no more lines than `height` holds, or than it takes at `limit` (its own
// line breaks stay), then as wide as its widest line and as high as its
// lines. `needed` measures the text at a width as the control draws it.
// Where the text fits, the size it has.
SIZE FittedTextSize(int width, int height, int limit, int step,
                    const std::function<SIZE(int width)>& needed);

// Fits the text control of `box` that shows `text`; does nothing where the
// text fits already. The box keeps its centre; what stands below the text
// (the buttons) moves down by what the text grew, and across by half of it.
void FitMessageBoxText(HWND box, const std::wstring& text);

// While it lives, every message box the thread opens is fitted to `text`
// once, before it is first shown.
class TMessageBoxFitting {
 public:
  explicit TMessageBoxFitting(std::wstring text);
  ~TMessageBoxFitting();
  TMessageBoxFitting(const TMessageBoxFitting&) = delete;
  TMessageBoxFitting& operator=(const TMessageBoxFitting&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

  std::wstring text_;
  HHOOK hook_ = nullptr;
  TMessageBoxFitting* outer_ = nullptr;
  static inline TMessageBoxFitting* current_ = nullptr;  // the one user-interface thread only
};
