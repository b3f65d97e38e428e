#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "unit/gfx/PixelTestSupport.h"

using gfx_test::AllFormats;
using gfx_test::Colors;
using gfx_test::FillPattern;
using gfx_test::FormatName;

namespace {

struct BlitCase {
  const char* name;
  int destX, destY, width, height, sourceX, sourceY;
};

// Clipping at every edge of both bitmaps (destination 7 x 5, source 5 x 4).
const BlitCase kBlitCases[] = {
    {"inside", 1, 1, 3, 2, 1, 1},
    {"whole source", 2, 1, 5, 4, 0, 0},
    {"dest left and top negative", -2, -1, 4, 3, 0, 0},
    {"dest right and bottom past the edge", 5, 3, 4, 4, 0, 0},
    {"source left and top negative", 0, 0, 4, 3, -2, -1},
    {"source right and bottom past the edge", 0, 0, 5, 5, 3, 2},
    {"both negative", -1, 0, 4, 3, 0, -2},
    {"oversized everywhere", -3, -3, 100, 100, -1, -2},
    {"zero width", 1, 1, 0, 3, 0, 0},
    {"negative height", 1, 1, 3, -2, 0, 0},
    {"entirely outside the destination", 7, 0, 3, 3, 0, 0},
    {"entirely outside the source", 0, 0, 3, 3, -3, 0},
    {"extreme coordinates", INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN},
    {"extreme size from the origin", 0, 0, INT_MAX, INT_MAX, 0, 0},
    {"odd offsets within a byte", 3, 0, 3, 4, 1, 0},
};

// What SRCCOPY with clipping means: every pixel of the block whose source and
// destination both lie inside their bitmaps is copied, nothing else changes.
std::vector<TColor> ReferenceBlit(const TBitmap& dest, const TBitmap& source, const BlitCase& c) {
  std::vector<TColor> result = Colors(dest);
  for (int y = 0; y < dest.Height(); ++y) {
    for (int x = 0; x < dest.Width(); ++x) {
      const long long i = (long long)x - c.destX, j = (long long)y - c.destY;
      if (i < 0 || j < 0 || i >= c.width || j >= c.height) continue;
      const long long sx = c.sourceX + i, sy = c.sourceY + j;
      if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
      result[std::size_t(y * dest.Width() + x)] = source.Pixel(int(sx), int(sy));
    }
  }
  return result;
}

std::string ParamName(const testing::TestParamInfo<TPixelFormat>& param) {
  return std::string("pf") + FormatName(param.param);
}

class BlitByFormat : public testing::TestWithParam<TPixelFormat> {};

TEST_P(BlitByFormat, ClipsAtEveryEdge) {
  for (const BlitCase& c : kBlitCases) {
    SCOPED_TRACE(c.name);
    TBitmap dest(7, 5, GetParam());
    TBitmap source(5, 4, GetParam());
    FillPattern(source);
    dest.Canvas().Brush.Color =
        dest.BitsPerPixel() <= 8 ? ColorOf(dest.Palette()[1]) : RGB(1, 2, 3);
    dest.Canvas().FillRect(Rect(0, 0, 7, 5));
    const auto expected = ReferenceBlit(dest, source, c);
    dest.Canvas().BitBlt(c.destX, c.destY, c.width, c.height, source, c.sourceX, c.sourceY);
    EXPECT_EQ(Colors(dest), expected);
  }
}

// A block moved within one bitmap reads every pixel before overwriting it.
TEST_P(BlitByFormat, OverlappingCopyWithinOneBitmap) {
  const BlitCase cases[] = {
      {"down right", 1, 1, 6, 4, 0, 0},
      {"up left", 0, 0, 6, 4, 1, 1},
      {"right on the same rows", 2, 0, 5, 5, 0, 0},
      {"left on the same rows", 0, 0, 5, 5, 2, 0},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(7, 5, GetParam());
    FillPattern(bitmap);
    const TBitmap before(bitmap);
    const auto expected = ReferenceBlit(bitmap, before, c);
    bitmap.Canvas().BitBlt(c.destX, c.destY, c.width, c.height, bitmap, c.sourceX, c.sourceY);
    EXPECT_EQ(Colors(bitmap), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, BlitByFormat, testing::ValuesIn(AllFormats()), ParamName);

TEST(Blit, ClipsBetweenFormatsThatHoldTheColours) {
  const std::pair<TPixelFormat, TPixelFormat> pairs[] = {
      {TPixelFormat::pf32bit, TPixelFormat::pf24bit},
      {TPixelFormat::pf24bit, TPixelFormat::pf32bit},
      {TPixelFormat::pf16bit, TPixelFormat::pf24bit},
      {TPixelFormat::pf4bit, TPixelFormat::pf32bit},
  };
  for (const auto& [from, to] : pairs) {
    for (const BlitCase& c : kBlitCases) {
      SCOPED_TRACE(std::string(FormatName(from)) + " -> " + FormatName(to) + " " + c.name);
      TBitmap dest(7, 5, to);
      TBitmap source(5, 4, from);
      FillPattern(source);
      const auto expected = ReferenceBlit(dest, source, c);
      dest.Canvas().BitBlt(c.destX, c.destY, c.width, c.height, source, c.sourceX, c.sourceY);
      EXPECT_EQ(Colors(dest), expected);
    }
  }
}

TEST(Blit, SameFormatCopiesStoredBytesIncludingTheFourthByte) {
  TBitmap source(2, 1, TPixelFormat::pf32bit);
  source.ScanLine(0)[3] = 0x7F;
  source.ScanLine(0)[4] = 0x10;
  TBitmap dest(2, 1, TPixelFormat::pf32bit);
  dest.Canvas().BitBlt(0, 0, 2, 1, source, 0, 0);
  EXPECT_EQ(gfx_test::Rows(dest), gfx_test::Rows(source));
}

TEST(Blit, BetweenFormatsConvertsEachPixel) {
  TBitmap trueColor(3, 1, TPixelFormat::pf24bit);
  trueColor.SetPixel(0, 0, RGB(250, 5, 5));
  trueColor.SetPixel(1, 0, RGB(10, 10, 10));
  trueColor.SetPixel(2, 0, RGB(190, 190, 195));
  TBitmap indexed(3, 1, TPixelFormat::pf4bit);
  indexed.Canvas().BitBlt(0, 0, 3, 1, trueColor, 0, 0);
  EXPECT_EQ(Colors(indexed), (std::vector<TColor>{RGB(255, 0, 0), clBlack, RGB(192, 192, 192)}));

  TBitmap back(3, 1, TPixelFormat::pf32bit);
  back.Canvas().BitBlt(0, 0, 3, 1, indexed, 0, 0);
  EXPECT_EQ(Colors(back), Colors(indexed));
  EXPECT_EQ(back.ScanLine(0)[3], 0);

  // Indexed bitmaps of equal depth but different tables map colours, not indices.
  TBitmap other(1, 1, TPixelFormat::pf4bit);
  other.SetPalette({QuadOf(RGB(255, 0, 0)), QuadOf(clBlack)});
  other.Canvas().BitBlt(0, 0, 1, 1, indexed, 1, 0);
  EXPECT_EQ(other.ScanLine(0)[0] >> 4, 1);
}

struct StretchCase {
  const char* name;
  TRect dest;
  TRect source;
};

// Nearest-neighbour mapping: destination pixel (dx, dy) of the rectangle takes
// source pixel (Left + dx * srcW / destW, Top + dy * srcH / destH); pixels whose
// source or destination lies outside its bitmap are left alone.
std::vector<TColor> ReferenceStretch(const TBitmap& dest, const TBitmap& source,
                                     const StretchCase& c) {
  std::vector<TColor> result = Colors(dest);
  const long long destW = (long long)c.dest.Right - c.dest.Left;
  const long long destH = (long long)c.dest.Bottom - c.dest.Top;
  const long long srcW = (long long)c.source.Right - c.source.Left;
  const long long srcH = (long long)c.source.Bottom - c.source.Top;
  if (destW <= 0 || destH <= 0 || srcW <= 0 || srcH <= 0) return result;
  for (int y = 0; y < dest.Height(); ++y) {
    for (int x = 0; x < dest.Width(); ++x) {
      const long long i = (long long)x - c.dest.Left, j = (long long)y - c.dest.Top;
      if (i < 0 || j < 0 || i >= destW || j >= destH) continue;
      // Unsigned products: extreme rectangles take them past 2^63.
      const long long sx = c.source.Left + (long long)((unsigned long long)i * srcW / destW);
      const long long sy = c.source.Top + (long long)((unsigned long long)j * srcH / destH);
      if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
      result[std::size_t(y * dest.Width() + x)] = source.Pixel(int(sx), int(sy));
    }
  }
  return result;
}

const StretchCase kStretchCases[] = {
    {"magnifier 53 to 264", Rect(0, 0, 264, 264), Rect(3, 5, 56, 58)},
    {"same size", Rect(2, 1, 12, 9), Rect(0, 0, 10, 8)},
    {"shrink", Rect(0, 0, 7, 3), Rect(0, 0, 60, 61)},
    {"uneven factors", Rect(1, 2, 50, 31), Rect(7, 3, 20, 17)},
    {"destination partly outside", Rect(-30, -20, 250, 200), Rect(0, 0, 40, 40)},
    {"source partly outside", Rect(0, 0, 100, 90), Rect(-10, 40, 30, 80)},
    {"source wholly outside", Rect(0, 0, 10, 10), Rect(100, 100, 120, 120)},
    {"empty destination", Rect(5, 5, 5, 20), Rect(0, 0, 10, 10)},
    {"inverted source", Rect(0, 0, 10, 10), Rect(10, 10, 0, 0)},
    {"extreme rectangles", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
     Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
};

class StretchByFormat : public testing::TestWithParam<TPixelFormat> {};

TEST_P(StretchByFormat, MapsEveryDestinationPixelToItsNearestSource) {
  TBitmap source(64, 64, GetParam());
  FillPattern(source);
  for (const StretchCase& c : kStretchCases) {
    SCOPED_TRACE(c.name);
    TBitmap dest(264, 264, GetParam());
    const auto expected = ReferenceStretch(dest, source, c);
    dest.Canvas().CopyRect(c.dest, source, c.source);
    EXPECT_EQ(Colors(dest), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(SomeFormats, StretchByFormat,
                         testing::Values(TPixelFormat::pf32bit, TPixelFormat::pf24bit,
                                         TPixelFormat::pf16bit, TPixelFormat::pf8bit,
                                         TPixelFormat::pf4bit),
                         ParamName);

TEST(Stretch, BetweenFormatsAndWithinOneBitmap) {
  TBitmap source(20, 20, TPixelFormat::pf24bit);
  FillPattern(source);
  TBitmap dest(40, 40, TPixelFormat::pf32bit);
  const StretchCase across{"24 to 32", Rect(0, 0, 40, 40), Rect(0, 0, 20, 20)};
  auto expected = ReferenceStretch(dest, source, across);
  dest.Canvas().CopyRect(across.dest, source, across.source);
  EXPECT_EQ(Colors(dest), expected);

  // Enlarging a corner of a bitmap onto itself reads the original pixels.
  TBitmap self(30, 30, TPixelFormat::pf32bit);
  FillPattern(self);
  const TBitmap before(self);
  const StretchCase within{"self", Rect(0, 0, 30, 30), Rect(5, 5, 15, 15)};
  expected = ReferenceStretch(self, before, within);
  self.Canvas().CopyRect(within.dest, self, within.source);
  EXPECT_EQ(Colors(self), expected);
}

TEST(Fill, FillsTheClippedRectangleWithTheBrush) {
  struct Case {
    const char* name;
    TRect rect;
  } cases[] = {
      {"inside", Rect(1, 1, 4, 3)},     {"partial bytes", Rect(3, 0, 14, 2)},
      {"one pixel", Rect(9, 2, 10, 3)}, {"oversized", Rect(-5, -5, 100, 100)},
      {"inverted", Rect(5, 3, 2, 1)},   {"extreme", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
  };
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf24bit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(FormatName(format)) + " " + c.name);
      TBitmap bitmap(17, 4, format);
      bitmap.Canvas().Brush.Color = clWhite;
      bitmap.Canvas().FillRect(c.rect);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 17; ++x) {
          const bool inside =
              x >= c.rect.Left && x < c.rect.Right && y >= c.rect.Top && y < c.rect.Bottom;
          EXPECT_EQ(bitmap.Pixel(x, y), inside ? clWhite : clBlack) << x << "," << y;
        }
      }
    }
  }
  TBitmap bitmap(2, 2, TPixelFormat::pf24bit);
  bitmap.Canvas().Brush.Style = TBrushStyle::bsClear;
  bitmap.Canvas().Brush.Color = clWhite;
  bitmap.Canvas().FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);
}

}  // namespace
