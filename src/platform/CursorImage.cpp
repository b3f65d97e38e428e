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

std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  if (alpha == 0) return 0;
  const std::uint32_t value = (channel * 255 + alpha / 2) / alpha;
  return std::uint8_t(value > 255 ? 255 : value);
}

}  // namespace

TCursorImage CursorImageFromArgb(const std::uint32_t* pixels, int width, int height, int xHotspot,
                                 int yHotspot) {
  TCursorImage image;
  image.xHotspot = xHotspot;
  image.yHotspot = yHotspot;
  image.Mask = TBitmap(width, height, TPixelFormat::pf1bit);
  image.Color = TBitmap(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Color.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      const std::uint32_t alpha = argb >> 24;
      row[4 * x + 0] = Unpremultiply(argb & 0xFF, alpha);
      row[4 * x + 1] = Unpremultiply((argb >> 8) & 0xFF, alpha);
      row[4 * x + 2] = Unpremultiply((argb >> 16) & 0xFF, alpha);
      row[4 * x + 3] = std::uint8_t(alpha);
      // Where nothing is drawn the mask keeps the background, so a picture
      // without any alpha (drawn through the mask) leaves it alone there.
      if (alpha == 0) image.Mask.SetPixel(x, y, clWhite);
    }
  }
  return image;
}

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
