#pragma once
// The simulated mouse: its position and the cursor shape GetCursorInfo and
// GetIconInfo report.

#include <vector>

#include "platform/Cursor.h"

class TSimMouse : public IMouse, public ICursorSource {
 public:
  // A 32 x 32 monochrome arrow with its hot spot at (0, 0), showing.
  TSimMouse();

  TPoint CursorPos() const override { return position_; }
  bool QueryCursorInfo(TCursorInfo& info) override;
  bool CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) override;

  void SetPosition(TPoint position) { position_ = position; }
  // The cursor GetIconInfo reports for the current cursor handle.
  void SetCursorImage(const TCursorImage& image) { image_ = image; }
  const TCursorImage& CursorImage() const { return image_; }
  // A monochrome cursor from rows of text: '.' transparent, '#' black,
  // 'o' white, 'x' inverting.
  static TCursorImage MonochromeCursor(const std::vector<const char*>& rows, int xHotspot,
                                       int yHotspot);

  // What GetCursorInfo does: false = the function is missing or fails.
  bool CursorInfoAvailable = true;
  // CURSORINFO.flags: 1 showing, 0 hidden (other values count as hidden).
  std::uint32_t CursorFlags = 1;
  // GetIconInfo of the copied cursor fails.
  bool FailIconInfo = false;
  // Calls of GetCursorInfo.
  int CursorQueries() const { return queries_; }

 private:
  TPoint position_;
  TCursorImage image_;
  int queries_ = 0;
};
