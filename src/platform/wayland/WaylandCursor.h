#pragma once
// The cursor for the cursor overlay on Wayland. A Wayland client learns
// neither the pointer's global position nor the cursor's picture, so the
// position is the one the program's own surfaces report (an IMouse) and the
// picture is the cursor theme's arrow, read from disk (XcursorTheme.h).

#include <optional>

#include "platform/Cursor.h"
#include "platform/wayland/XcursorTheme.h"

class TWaylandCursorSource : public ICursorSource {
 public:
  // The theme, size and folders the environment sets, for outputs of
  // `scale` device pixels per logical pixel (the frozen desktop's pixels).
  TWaylandCursorSource(const IMouse& mouse, int scale);
  // `scale` sizes the built-in arrow drawn when no theme has one.
  TWaylandCursorSource(const IMouse& mouse, TXcursorSearch search, int scale);

  // Always showing, always the same cursor, at the mouse's position.
  bool QueryCursorInfo(TCursorInfo& info) override;
  // The theme's arrow (read on the first call and kept), else the built-in
  // arrow. False for any other handle than QueryCursorInfo's.
  bool CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) override;

  static constexpr std::uintptr_t ArrowHandle = 1;

 private:
  const IMouse& mouse_;
  TXcursorSearch search_;
  int scale_;
  std::optional<TCursorImage> arrow_;
};
