#pragma once
// The pointer position and the cursor image on X11 (XFixes).

#include <optional>

#include "platform/Cursor.h"
#include "platform/x11/XcbConnection.h"

class TXcbMouse : public IMouse {
 public:
  explicit TXcbMouse(const TXcbConnection& connection) : x_(connection) {}
  TPoint CursorPos() const override;

 private:
  const TXcbConnection& x_;
};

// The cursor as XFixes gives it: an ARGB picture with its hot spot and the
// pointer position. The cursor handle is the image's serial number; the
// picture is the one read when the cursor information was queried.
class TXcbCursorSource : public ICursorSource {
 public:
  explicit TXcbCursorSource(const TXcbConnection& connection) : x_(connection) {}
  // False when the server has no XFixes: it cannot tell the cursor then.
  bool QueryCursorInfo(TCursorInfo& info) override;
  bool CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) override;

 private:
  const TXcbConnection& x_;
  std::optional<TCursorImage> image_;
  std::uintptr_t serial_ = 0;
};
