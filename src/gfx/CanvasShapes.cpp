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
  // Minor offset = round(i * d / steps), exactly: i and |d| are below 2^32,
  // so their product fits in 64 unsigned bits.
  auto offset = [steps](std::int64_t i, std::int64_t d) {
    const std::uint64_t product = std::uint64_t(i) * std::uint64_t(d < 0 ? -d : d);
    const auto divisor = std::uint64_t(steps);
    const std::uint64_t remainder = product % divisor;
    const auto magnitude =
        std::int64_t(product / divisor + (remainder >= divisor - remainder ? 1 : 0));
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
  std::sort(pixels.begin(), pixels.end(),
            [](const TPoint& a, const TPoint& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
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

namespace {

// Inverts the pixels of [x0, x1) x [y0, y1) that lie on the focus pattern: a
// checkerboard fixed to the bitmap's origin, (x + y) even.
void InvertDots(TBitmap& bitmap, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                std::int64_t y1) {
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, bitmap.Width());
  y1 = std::min<std::int64_t>(y1, bitmap.Height());
  for (std::int64_t y = y0; y < y1; ++y) {
    std::uint8_t* row = bitmap.ScanLine(int(y));
    for (std::int64_t x = x0 + ((x0 + y) & 1); x < x1; x += 2) {
      gfx_detail::InvertPixel(row, int(x), bitmap.BitsPerPixel());
    }
  }
}

}  // namespace

void TCanvas::DrawFocusRect(const TRect& rect) {
  // As the platform draws it: the rectangle normalised, nothing when it has
  // no area, else four inverted strips that each stop one pixel short of the
  // corner the next one starts at. Normal frames invert every frame pixel of
  // the pattern once; in a frame one pixel wide or high the strips overlap
  // and cancel, leaving only its end dots, and a 1 x 1 frame draws nothing -
  // so the rubber band's first erase of (X, Y, X - 1, Y - 1) leaves no mark.
  // Every pixel's inversion depends on its position only, so frames can be
  // erased in any order.
  std::int64_t left = rect.Left, right = rect.Right, top = rect.Top, bottom = rect.Bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  InvertDots(bitmap_, left, right - 1, top, top + 1);        // top
  InvertDots(bitmap_, right - 1, right, top, bottom - 1);    // right
  InvertDots(bitmap_, left + 1, right, bottom - 1, bottom);  // bottom
  InvertDots(bitmap_, left, left + 1, top + 1, bottom);      // left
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
        // In doubles: differences of far-apart points do not fit in an int.
        crossings.push_back(upper.X + (double(y) - upper.Y) * (double(lower.X) - upper.X) /
                                          (double(lower.Y) - upper.Y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const double width = double(bitmap_.Width());
        const double from = std::clamp(std::ceil(crossings[i]), 0.0, width);
        const double to = std::clamp(std::ceil(crossings[i + 1]), 0.0, width);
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
