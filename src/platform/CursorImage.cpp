#include "gfx/Bitmap.h"
#include "platform/Cursor.h"

namespace {

bool HasAlpha(const TBitmap& color) {
  if (color.PixelFormat() != TPixelFormat::pf32bit) return false;
  for (int y = 0; y < color.Height(); ++y) {
    const std::uint8_t* row = color.ScanLine(y);
    for (int x = 0; x < color.Width(); ++x)
      if (row[4 * x + 3] != 0) return true;
  }
  return false;
}

std::uint8_t Blend(std::uint8_t source, std::uint8_t dest, unsigned alpha) {
  return std::uint8_t((source * alpha + dest * (255 - alpha) + 127) / 255);
}

TColor BlendPixel(TColor source, TColor dest, unsigned alpha) {
  return RGB(Blend(GetRValue(source), GetRValue(dest), alpha),
             Blend(GetGValue(source), GetGValue(dest), alpha),
             Blend(GetBValue(source), GetBValue(dest), alpha));
}

bool Inside(const TBitmap& bitmap, int x, int y) {
  return x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height();
}

}  // namespace

void DrawCursorImage(TBitmap& target, int x, int y, const TCursorImage& image) {
  const bool monochrome = image.Color.Empty();
  const int width = image.Mask.Width();
  const int height = monochrome ? image.Mask.Height() / 2 : image.Mask.Height();
  const bool alpha = !monochrome && HasAlpha(image.Color);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int targetX = x + column;
      const int targetY = y + row;
      if (!Inside(target, targetX, targetY)) continue;
      const TColor dest = target.Pixel(targetX, targetY);
      if (alpha) {
        if (column >= image.Color.Width() || row >= image.Color.Height()) continue;
        const unsigned a = image.Color.ScanLine(row)[4 * column + 3];
        target.SetPixel(targetX, targetY, BlendPixel(image.Color.Pixel(column, row), dest, a));
        continue;
      }
      const TColor andMask = image.Mask.Pixel(column, row) != clBlack ? 0xFFFFFFu : 0u;
      const TColor xorMask = monochrome ? (image.Mask.Pixel(column, row + height) != clBlack ? 0xFFFFFFu : 0u)
                                        : image.Color.Pixel(column, row);
      target.SetPixel(targetX, targetY, ((dest & andMask) ^ xorMask) & 0xFFFFFFu);
    }
  }
}
