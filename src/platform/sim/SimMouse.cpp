#include "platform/sim/SimMouse.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uintptr_t SimCursorHandle = 0x10003;

// The standard arrow, 12 x 19 inside a 32 x 32 cursor.
const std::vector<const char*>& ArrowRows() {
  static const std::vector<const char*> rows = {
      "#",          "##",         "#o#",         "#oo#",        "#ooo#",
      "#oooo#",     "#ooooo#",    "#oooooo#",    "#ooooooo#",   "#oooooooo#",
      "#ooooo#####", "#oo#oo#",    "#o# #oo#",    "##  #oo#",    "#    #oo#",
      "      #oo#", "       #oo#", "       ##",
  };
  return rows;
}

}  // namespace

TSimMouse::TSimMouse() { image_ = MonochromeCursor(ArrowRows(), 0, 0); }

bool TSimMouse::QueryCursorInfo(TCursorInfo& info) {
  ++queries_;
  if (!CursorInfoAvailable || info.cbSize != 20) return false;
  info.flags = CursorFlags;
  info.hCursor = SimCursorHandle;
  info.ptScreenPos = position_;
  return true;
}

bool TSimMouse::CopyCursorImage(std::uintptr_t cursor, TCursorImage& image) {
  if (cursor != SimCursorHandle || FailIconInfo) return false;
  image = image_;
  return true;
}

TCursorImage TSimMouse::MonochromeCursor(const std::vector<const char*>& rows, int xHotspot,
                                         int yHotspot) {
  constexpr int size = 32;
  TCursorImage image;
  image.fIcon = false;
  image.xHotspot = xHotspot;
  image.yHotspot = yHotspot;
  image.Mask = TBitmap(size, 2 * size, TPixelFormat::pf24bit);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.Mask.SetPixel(x, y, clWhite);  // transparent
  for (int y = 0; y < int(rows.size()) && y < size; ++y) {
    const int length = int(std::strlen(rows[std::size_t(y)]));
    for (int x = 0; x < length && x < size; ++x) {
      const char cell = rows[std::size_t(y)][x];
      // AND, XOR: '#' 0,0  'o' 0,1  'x' 1,1  '.' or ' ' 1,0
      const bool keep = cell == 'x' || cell == '.' || cell == ' ';
      const bool flip = cell == 'o' || cell == 'x';
      image.Mask.SetPixel(x, y, keep ? clWhite : clBlack);
      image.Mask.SetPixel(x, y + size, flip ? clWhite : clBlack);
    }
  }
  return image;
}
