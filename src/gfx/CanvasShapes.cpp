// TCanvas: the focus rectangle, pen lines and filled polygons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PixelCodec.h"

namespace {

void InvertAt(TBitmap& bitmap, int x, int y) {
  if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) return;
  gfx_detail::InvertPixel(bitmap.ScanLine(y), x, bitmap.BitsPerPixel());
}

// The pixels of a one-pixel line from `from` to `to`, the end point excluded:
// one pixel per step along the major axis, the minor coordinate rounded to the
// nearest (halves away from the start). Steps whose major coordinate lies more
// than `margin` outside [0, limit) of that axis are skipped, so a line with
// far-away ends costs no more than one across the bitmap.
void AppendLine(std::vector<TPoint>& pixels, TPoint from, TPoint to, const TBitmap& bitmap,
                int margin) {
  const std::int64_t dx = std::int64_t(to.X) - from.X;
  const std::int64_t dy = std::int64_t(to.Y) - from.Y;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const std::int64_t steps = std::max(adx, ady);
  if (steps == 0) return;
  // Minor offset = round(i * d / steps), computed exactly in integers.
  auto offset = [steps](std::int64_t i, std::int64_t d) {
    const std::int64_t magnitude = (2 * i * (d < 0 ? -d : d) + steps) / (2 * steps);
    return d < 0 ? -magnitude : magnitude;
  };
  const bool xMajor = adx >= ady;
  const std::int64_t start = xMajor ? from.X : from.Y;
  const std::int64_t direction = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t low = -std::int64_t(margin);
  const std::int64_t high = std::int64_t(xMajor ? bitmap.Width() : bitmap.Height()) + margin;
  // Steps i with low <= start + direction * i < high.
  std::int64_t first = 0, last = steps;
  if (direction > 0) {
    first = std::max<std::int64_t>(first, low - start);
    last = std::min<std::int64_t>(last, high - start);
  } else {
    first = std::max<std::int64_t>(first, start - high + 1);
    last = std::min<std::int64_t>(last, start - low + 1);
  }
  for (std::int64_t i = first; i < last; ++i) {
    pixels.push_back(TPoint{int(from.X + offset(i, dx)), int(from.Y + offset(i, dy))});
  }
}

// A wide pen covers a square of Width pixels around each line pixel.
std::vector<TPoint> Widen(const std::vector<TPoint>& pixels, int width) {
  if (width <= 1) return pixels;
  std::vector<TPoint> wide;
  wide.reserve(pixels.size() * std::size_t(width) * std::size_t(width));
  const int before = (width - 1) / 2;
  for (const TPoint& p : pixels) {
    for (int oy = -before; oy < width - before; ++oy) {
      for (int ox = -before; ox < width - before; ++ox) {
        wide.push_back(TPoint{p.X + ox, p.Y + oy});
      }
    }
  }
  return wide;
}

void SortUnique(std::vector<TPoint>& pixels) {
  std::sort(pixels.begin(), pixels.end(), [](const TPoint& a, const TPoint& b) {
    return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
  });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
}

// Applies the pen to a set of pixels, each once (so an inverting pen never
// undoes itself where strokes meet).
void ApplyPen(TBitmap& bitmap, const TPen& pen, std::vector<TPoint> pixels) {
  if (pen.Style == TPenStyle::psClear || pixels.empty()) return;
  pixels = Widen(pixels, pen.Width);
  SortUnique(pixels);
  if (pen.Mode == TPenMode::pmNot) {
    for (const TPoint& p : pixels) InvertAt(bitmap, p.X, p.Y);
  } else {
    for (const TPoint& p : pixels) bitmap.SetPixel(p.X, p.Y, pen.Color);
  }
}

}  // namespace

void TCanvas::DrawFocusRect(const TRect& rect) {
  // An empty or inverted rectangle draws nothing, so erasing it (as a rubber
  // band's first erase does) can never leave marks behind.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // Every other pixel of the frame, on a checkerboard fixed to the bitmap's
  // origin: each pixel's inversion depends on its position only, so frames
  // that share pixels may be erased in any order. Each frame pixel is
  // inverted once, also where edges coincide in a one-pixel-wide rectangle.
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, bitmap_.Width());
  const int top = std::max(rect.Top, 0);
  const int bottom = std::min(rect.Bottom, bitmap_.Height());
  if (left >= right || top >= bottom) return;
  auto dot = [this](int x, int y) {
    if (((x + y) & 1) == 0) InvertAt(bitmap_, x, y);
  };
  const int lastX = rect.Right - 1;
  const int lastY = rect.Bottom - 1;
  for (int x = left; x < right; ++x) {
    if (rect.Top >= top) dot(x, rect.Top);
    if (lastY != rect.Top && lastY < bottom) dot(x, lastY);
  }
  const int innerTop = std::max(top, rect.Top + 1);
  const int innerBottom = std::min(bottom, lastY);
  for (int y = innerTop; y < innerBottom; ++y) {
    if (rect.Left >= left) dot(rect.Left, y);
    if (lastX != rect.Left && lastX < right) dot(lastX, y);
  }
}

void TCanvas::MoveTo(int x, int y) { penPosition_ = TPoint{x, y}; }

void TCanvas::LineTo(int x, int y) {
  std::vector<TPoint> pixels;
  AppendLine(pixels, penPosition_, TPoint{x, y}, bitmap_, Pen.Width);
  ApplyPen(bitmap_, Pen, std::move(pixels));
  penPosition_ = TPoint{x, y};
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  const std::size_t n = points.size();

  // Interior, alternate (even-odd) rule, sampled at pixel centres, which sit
  // on integer coordinates as for lines: on row y, edge crossings are taken
  // with half-open edge spans [top, bottom) and the pixels from the ceiling of
  // each left crossing up to before the ceiling of its right crossing filled.
  if (Brush.Style == TBrushStyle::bsSolid && n >= 3) {
    int minY = points[0].Y, maxY = points[0].Y;
    for (const TPoint& p : points) {
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, bitmap_.Height() - 1);
    TColor fill = Brush.Color;
    std::vector<double> crossings;
    for (int y = minY; y <= maxY; ++y) {
      crossings.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % n];
        if (a.Y == b.Y) continue;
        const TPoint& upper = a.Y < b.Y ? a : b;
        const TPoint& lower = a.Y < b.Y ? b : a;
        if (y < upper.Y || y >= lower.Y) continue;
        crossings.push_back(upper.X + double(y - upper.Y) * (lower.X - upper.X) /
                                          double(lower.Y - upper.Y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const double from = std::max(std::ceil(crossings[i]), 0.0);
        const double to = std::min(std::ceil(crossings[i + 1]), double(bitmap_.Width()));
        for (int x = int(from); x < int(to); ++x) bitmap_.SetPixel(x, y, fill);
      }
    }
  }

  // Outline: every edge including the closing one; each edge omits its end
  // point, which is the next edge's start.
  std::vector<TPoint> outline;
  for (std::size_t i = 0; i < n; ++i) {
    AppendLine(outline, points[i], points[(i + 1) % n], bitmap_, Pen.Width);
  }
  ApplyPen(bitmap_, Pen, std::move(outline));
}
