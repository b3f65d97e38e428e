#pragma once
// The mouse position and the cursor's pictures on Win32.

#include "platform/Cursor.h"

class TWin32Mouse : public IMouse {
 public:
  TPoint CursorPos() const override;
};

class TWin32CursorSource : public ICursorSource {
 public:
  bool QueryCursorInfo(TCursorInfo& info) override;
  bool CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) override;
};
