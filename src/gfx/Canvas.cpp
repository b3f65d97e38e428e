// TCanvas: block copies, stretch copies, fills and single pixels.
#include "gfx/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/PixelCodec.h"

using gfx_detail::DecodeColor;
using gfx_detail::ReadRaw;
using gfx_detail::StorageBitsOf;
using gfx_detail::TColorEncoder;
using gfx_detail::WriteRaw;

namespace {

// Both bitmaps store pixels the same way, so stored values can be copied.
bool SameStorage(const TBitmap& a, const TBitmap& b) {
  if (a.BitsPerPixel() != b.BitsPerPixel()) return false;
  return !gfx_detail::IsIndexed(a.BitsPerPixel()) || a.Palette() == b.Palette();
}

// Clips a span [start, start + length) of one bitmap against [0, limit) and
// moves the paired span of the other bitmap along. Works in 64 bits so that
// extreme coordinates cannot overflow.
bool ClipSpan(std::int64_t& a, std::int64_t& b, std::int64_t& length, std::int64_t limitA,
              std::int64_t limitB) {
  if (a < 0) {
    b -= a;
    length += a;
    a = 0;
  }
  if (b < 0) {
    a -= b;
    length += b;
    b = 0;
  }
  length = std::min({length, limitA - a, limitB - b});
  return length > 0;
}

}  // namespace

void TCanvas::BitBlt(int destX, int destY, int width, int height, const TBitmap& source,
                     int sourceX, int sourceY) {
  std::int64_t dx = destX, sx = sourceX, w = width;
  std::int64_t dy = destY, sy = sourceY, h = height;
  if (!ClipSpan(dx, sx, w, bitmap_.Width(), source.Width())) return;
  if (!ClipSpan(dy, sy, h, bitmap_.Height(), source.Height())) return;
  const int x0 = int(dx), y0 = int(dy), sx0 = int(sx), sy0 = int(sy), cw = int(w), ch = int(h);
  const int bits = bitmap_.BitsPerPixel();
  const bool overlapping = &source == &bitmap_;

  if (SameStorage(bitmap_, source) && StorageBitsOf(bits) % 8 == 0) {
    const std::size_t bytesPerPixel = std::size_t(StorageBitsOf(bits) / 8);
    const std::size_t count = std::size_t(cw) * bytesPerPixel;
    // Within one bitmap, copy rows in the order that reads each before it is
    // overwritten; memmove handles overlap inside a row.
    const bool upward = overlapping && y0 > sy0;
    for (int i = 0; i < ch; ++i) {
      const int row = upward ? ch - 1 - i : i;
      std::memmove(bitmap_.ScanLine(y0 + row) + std::size_t(x0) * bytesPerPixel,
                   source.ScanLine(sy0 + row) + std::size_t(sx0) * bytesPerPixel, count);
    }
    return;
  }

  if (SameStorage(bitmap_, source)) {  // 1 or 4 bits: stored values pixel by pixel
    std::vector<std::uint32_t> values(std::size_t(cw), 0);
    const bool upward = overlapping && y0 > sy0;
    for (int i = 0; i < ch; ++i) {
      const int row = upward ? ch - 1 - i : i;
      const std::uint8_t* from = source.ScanLine(sy0 + row);
      for (int x = 0; x < cw; ++x) values[std::size_t(x)] = ReadRaw(from, sx0 + x, bits);
      std::uint8_t* to = bitmap_.ScanLine(y0 + row);
      for (int x = 0; x < cw; ++x) WriteRaw(to, x0 + x, bits, values[std::size_t(x)]);
    }
    return;
  }

  // Different formats (never the same bitmap): convert each pixel.
  const int sourceBits = source.BitsPerPixel();
  TColorEncoder encoder(bits, bitmap_.Palette());
  for (int row = 0; row < ch; ++row) {
    const std::uint8_t* from = source.ScanLine(sy0 + row);
    std::uint8_t* to = bitmap_.ScanLine(y0 + row);
    if (gfx_detail::ConvertTrueColorRow(from + std::size_t(sx0) * std::size_t(sourceBits / 8),
                                        sourceBits, to + std::size_t(x0) * std::size_t(bits / 8),
                                        bits, cw)) {
      continue;
    }
    for (int x = 0; x < cw; ++x) {
      const TColor color =
          DecodeColor(ReadRaw(from, sx0 + x, sourceBits), sourceBits, source.Palette());
      WriteRaw(to, x0 + x, bits, encoder.Encode(color));
    }
  }
}

namespace {

// The destination coordinates of one axis that a stretch copy writes, and the
// source coordinate each of them takes.
struct AxisSpan {
  int first = 0;            // first destination coordinate
  std::vector<int> source;  // source coordinate of each destination coordinate
};

// Destination pixel (destStart + i) takes source pixel srcStart + i * srcLength / destLength;
// keeps the destination pixels inside [0, destLimit) whose source pixel lies inside
// [0, srcLimit). The mapping is monotonic, so these form one contiguous span.
AxisSpan MapAxis(std::int64_t destStart, std::int64_t destLength, std::int64_t destLimit,
                 std::int64_t srcStart, std::int64_t srcLength, std::int64_t srcLimit) {
  AxisSpan span;
  const std::int64_t from = std::max<std::int64_t>(0, -destStart);
  const std::int64_t to = std::min(destLength, destLimit - destStart);
  for (std::int64_t i = from; i < to; ++i) {
    // Unsigned: i and srcLength may each come near 2^32, their product past 2^63.
    const std::int64_t s =
        srcStart + std::int64_t(std::uint64_t(i) * std::uint64_t(srcLength) /
                                std::uint64_t(destLength));
    if (s < 0 || s >= srcLimit) continue;
    if (span.source.empty()) span.first = int(destStart + i);
    span.source.push_back(int(s));
  }
  return span;
}

// Gathers one destination row segment from a source row through a column map
// of byte offsets, for stored pixels of N bytes.
template <std::size_t N>
void GatherRow(std::uint8_t* to, const std::uint8_t* from, const std::vector<std::size_t>& map) {
  for (std::size_t offset : map) {
    std::memcpy(to, from + offset, N);
    to += N;
  }
}

// Stretch copy between two different bitmaps that store pixels alike in whole
// bytes: stored bytes are gathered, and a row that repeats the previous source
// row is copied from the row just made.
void StretchStoredBytes(TBitmap& dest, const TBitmap& source, const AxisSpan& columns,
                        const AxisSpan& rows) {
  const std::size_t bytesPerPixel = std::size_t(StorageBitsOf(dest.BitsPerPixel()) / 8);
  std::vector<std::size_t> map(columns.source.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    map[i] = std::size_t(columns.source[i]) * bytesPerPixel;
  }
  const std::size_t count = map.size() * bytesPerPixel;
  const std::size_t destOffset = std::size_t(columns.first) * bytesPerPixel;
  const std::uint8_t* previous = nullptr;
  int previousSource = -1;
  for (std::size_t i = 0; i < rows.source.size(); ++i) {
    std::uint8_t* to = dest.ScanLine(rows.first + int(i)) + destOffset;
    if (rows.source[i] == previousSource) {  // an enlarged row: repeat the one just made
      std::memcpy(to, previous, count);
      continue;
    }
    const std::uint8_t* from = source.ScanLine(rows.source[i]);
    switch (bytesPerPixel) {
      case 1:
        GatherRow<1>(to, from, map);
        break;
      case 2:
        GatherRow<2>(to, from, map);
        break;
      case 3:
        GatherRow<3>(to, from, map);
        break;
      default:
        GatherRow<4>(to, from, map);
        break;
    }
    previous = to;
    previousSource = rows.source[i];
  }
}

// Stretch copy of any formats, pixel by pixel: stored values where both store
// alike, else colours through conversion. `source` is never `dest`.
void StretchPixels(TBitmap& dest, const TBitmap& source, const AxisSpan& columns,
                   const AxisSpan& rows) {
  const int bits = dest.BitsPerPixel();
  const int sourceBits = source.BitsPerPixel();
  const bool copyStored = SameStorage(dest, source);
  TColorEncoder encoder(bits, dest.Palette());
  for (std::size_t i = 0; i < rows.source.size(); ++i) {
    const std::uint8_t* in = source.ScanLine(rows.source[i]);
    std::uint8_t* out = dest.ScanLine(rows.first + int(i));
    for (std::size_t j = 0; j < columns.source.size(); ++j) {
      std::uint32_t raw = ReadRaw(in, columns.source[j], sourceBits);
      if (!copyStored) raw = encoder.Encode(DecodeColor(raw, sourceBits, source.Palette()));
      WriteRaw(out, columns.first + int(j), bits, raw);
    }
  }
}

}  // namespace

// Nearest-neighbour stretch copy in three steps: map each axis to the pixels
// that both bitmaps hold, then copy stored bytes where the formats allow it,
// else pixel by pixel.
void TCanvas::CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect) {
  const std::int64_t destW = std::int64_t(destRect.Right) - destRect.Left;
  const std::int64_t destH = std::int64_t(destRect.Bottom) - destRect.Top;
  const std::int64_t srcW = std::int64_t(sourceRect.Right) - sourceRect.Left;
  const std::int64_t srcH = std::int64_t(sourceRect.Bottom) - sourceRect.Top;
  if (destW <= 0 || destH <= 0 || srcW <= 0 || srcH <= 0) return;

  const AxisSpan columns =
      MapAxis(destRect.Left, destW, bitmap_.Width(), sourceRect.Left, srcW, source.Width());
  const AxisSpan rows =
      MapAxis(destRect.Top, destH, bitmap_.Height(), sourceRect.Top, srcH, source.Height());
  if (columns.source.empty() || rows.source.empty()) return;

  const bool overlapping = &source == &bitmap_;
  if (!overlapping && SameStorage(bitmap_, source) &&
      StorageBitsOf(bitmap_.BitsPerPixel()) % 8 == 0) {
    StretchStoredBytes(bitmap_, source, columns, rows);
    return;
  }
  // Within one bitmap every pixel must read the original picture: the copy
  // reads a snapshot of it.
  TBitmap snapshot;
  if (overlapping) snapshot = source;
  StretchPixels(bitmap_, overlapping ? snapshot : source, columns, rows);
}

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, bitmap_.Width());
  const int bottom = std::min(rect.Bottom, bitmap_.Height());
  if (left >= right || top >= bottom) return;

  const int bits = bitmap_.BitsPerPixel();
  TColorEncoder encoder(bits, bitmap_.Palette());
  const std::uint32_t raw = encoder.Encode(Brush.Color);
  std::uint8_t* first = bitmap_.ScanLine(top);
  for (int x = left; x < right; ++x) WriteRaw(first, x, bits, raw);
  // Whole bytes of the first row repeat on every other row; partial bytes at
  // the ends of 1- and 4-bit rows are written pixel by pixel.
  const int storage = StorageBitsOf(bits);
  const std::size_t byteFrom = (std::size_t(left) * std::size_t(storage) + 7) / 8;
  const std::size_t byteTo = std::size_t(right) * std::size_t(storage) / 8;
  for (int y = top + 1; y < bottom; ++y) {
    std::uint8_t* row = bitmap_.ScanLine(y);
    if (byteTo > byteFrom) std::memcpy(row + byteFrom, first + byteFrom, byteTo - byteFrom);
    auto byteOf = [storage](int x) { return std::size_t(x) * std::size_t(storage) / 8; };
    int x = left;
    for (; x < right && byteOf(x) < byteFrom; ++x) WriteRaw(row, x, bits, raw);
    for (int end = right - 1; end >= x && byteOf(end) >= byteTo; --end) {
      WriteRaw(row, end, bits, raw);
    }
  }
}

TColor TCanvas::Pixel(int x, int y) const { return bitmap_.Pixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor color) { bitmap_.SetPixel(x, y, color); }
