#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "unit/gfx/PixelTestSupport.h"

using gfx_test::FillPattern;
using gfx_test::FormatName;
using gfx_test::Rows;

namespace {

constexpr TColor kGrey = RGB(128, 128, 128);

// A 32-bit picture as text: '.' grey, 'x' inverted grey, '#' black, 'o' white.
std::string Picture(const TBitmap& bitmap) {
  std::string text;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      text += c == kGrey                ? '.'
              : c == RGB(127, 127, 127) ? 'x'
              : c == clBlack            ? '#'
              : c == clWhite            ? 'o'
                                        : '?';
    }
    text += '\n';
  }
  return text;
}

TBitmap GreyBitmap(int width, int height) {
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  bitmap.Canvas().Brush.Color = kGrey;
  bitmap.Canvas().FillRect(Rect(0, 0, width, height));
  return bitmap;
}

TEST(FocusRect, DrawsTheDottedFrameThePlatformDraws) {
  struct Case {
    const char* name;
    TRect rect;
    const char* picture;
  } cases[] = {
      {"normal", Rect(1, 1, 8, 6),
       "..........\n"
       ".x.x.x.x..\n"
       "..........\n"
       ".x.....x..\n"
       "..........\n"
       ".x.x.x.x..\n"
       "..........\n"},
      {"inverted rectangles are normalised", Rect(8, 6, 1, 1),
       "..........\n"
       ".x.x.x.x..\n"
       "..........\n"
       ".x.....x..\n"
       "..........\n"
       ".x.x.x.x..\n"
       "..........\n"},
      {"one pixel wide keeps its end dots", Rect(4, 0, 5, 7),
       "....x.....\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "....x.....\n"},
      {"one pixel high keeps its end dots", Rect(1, 1, 8, 2),
       "..........\n"
       ".x.....x..\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"},
      {"two by two", Rect(4, 3, 6, 5),
       "..........\n"
       "..........\n"
       "..........\n"
       ".....x....\n"
       "....x.....\n"
       "..........\n"
       "..........\n"},
      {"clipped at the edges", Rect(-3, -2, 13, 5),
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "x.x.x.x.x.\n"
       "..........\n"
       "..........\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap = GreyBitmap(10, 7);
    bitmap.Canvas().DrawFocusRect(c.rect);
    EXPECT_EQ(Picture(bitmap), c.picture);
  }
}

// The rubber band's rectangles: drawing one twice restores every byte, in
// every format, also for the empty and inverted ones a drag starts with.
TEST(FocusRect, SecondDrawRestoresExactly) {
  const TRect rects[] = {
      Rect(2, 2, 9, 7),
      Rect(5, 5, 4, 4),
      Rect(5, 5, 5, 5),
      Rect(0, 0, 1, 1),
      Rect(3, 1, 4, 9),
      Rect(1, 3, 12, 4),
      Rect(10, 6, 2, 1),
      Rect(-5, -5, 30, 30),
      Rect(11, 0, 40, 3),
      Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
      Rect(INT_MAX, 0, INT_MIN, 5),
  };
  for (TPixelFormat format : gfx_test::AllFormats()) {
    TBitmap bitmap(13, 9, format);
    FillPattern(bitmap);
    const auto before = Rows(bitmap);
    for (const TRect& r : rects) {
      SCOPED_TRACE(std::string(FormatName(format)) + " " + std::to_string(r.Left) + "," +
                   std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                   std::to_string(r.Bottom));
      bitmap.Canvas().DrawFocusRect(r);
      bitmap.Canvas().DrawFocusRect(r);
      EXPECT_EQ(Rows(bitmap), before);
    }
  }
}

TEST(FocusRect, StartOfADragLeavesNoMark) {
  TBitmap bitmap = GreyBitmap(10, 10);
  const std::string untouched = Picture(bitmap);
  // Press at (4, 4): the first move erases (4, 4, 3, 3), which was never drawn.
  bitmap.Canvas().DrawFocusRect(Rect(4, 4, 3, 3));
  EXPECT_EQ(Picture(bitmap), untouched);
  bitmap.Canvas().DrawFocusRect(Rect(4, 4, 4, 4));
  EXPECT_EQ(Picture(bitmap), untouched);
}

TEST(FocusRect, OverlappingFramesEraseInAnyOrder) {
  const TRect a = Rect(1, 1, 9, 8), b = Rect(2, 1, 9, 6), c = Rect(1, 1, 2, 8);
  for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf8bit, TPixelFormat::pf1bit}) {
    SCOPED_TRACE(FormatName(format));
    TBitmap bitmap(10, 9, format);
    FillPattern(bitmap);
    const auto before = Rows(bitmap);
    TCanvas& canvas = bitmap.Canvas();
    canvas.DrawFocusRect(a);
    canvas.DrawFocusRect(b);
    canvas.DrawFocusRect(b);
    canvas.DrawFocusRect(a);
    EXPECT_EQ(Rows(bitmap), before);
    canvas.DrawFocusRect(a);
    canvas.DrawFocusRect(b);
    canvas.DrawFocusRect(c);
    canvas.DrawFocusRect(a);
    canvas.DrawFocusRect(c);
    canvas.DrawFocusRect(b);
    EXPECT_EQ(Rows(bitmap), before);
  }
}

TEST(FocusRect, InvertsColourBitsOrIndexBits) {
  TBitmap trueColor(2, 1, TPixelFormat::pf32bit);
  trueColor.ScanLine(0)[0] = 0x12;
  trueColor.ScanLine(0)[3] = 0x5A;                     // the fourth byte is not colour
  trueColor.Canvas().DrawFocusRect(Rect(0, 0, 2, 2));  // top strip: (0, 0) only
  EXPECT_EQ(trueColor.ScanLine(0)[0], 0xED);
  EXPECT_EQ(trueColor.ScanLine(0)[1], 0xFF);
  EXPECT_EQ(trueColor.ScanLine(0)[3], 0x5A);

  TBitmap indexed(2, 1, TPixelFormat::pf4bit);
  indexed.ScanLine(0)[0] = 0x30;
  indexed.Canvas().DrawFocusRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(indexed.ScanLine(0)[0], 0xC0);

  TBitmap words(1, 1, TPixelFormat::pf15bit);
  words.Canvas().DrawFocusRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(words.ScanLine(0)[0], 0xFF);
  EXPECT_EQ(words.ScanLine(0)[1], 0x7F);  // the unused top bit stays
}

// The fallback cursor: the ten corners, black pen of width 1, white brush.
// The picture is what the platform's graphics interface draws for it.
TEST(Polygon, FallbackArrowMatchesThePlatform) {
  TBitmap bitmap = GreyBitmap(14, 22);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 1;
  canvas.Brush.Color = clWhite;
  const int xs[] = {0, 0, 4, 7, 8, 9, 10, 7, 7, 11};
  const int ys[] = {0, 16, 12, 19, 20, 20, 19, 12, 11, 11};
  std::vector<TPoint> corners;
  for (int i = 0; i < 10; ++i) corners.push_back(TPoint{xs[i] + 1, ys[i] + 1});
  canvas.Polygon(corners);
  EXPECT_EQ(Picture(bitmap),
            "..............\n"
            ".#............\n"
            ".##...........\n"
            ".#o#..........\n"
            ".#oo#.........\n"
            ".#ooo#........\n"
            ".#oooo#.......\n"
            ".#ooooo#......\n"
            ".#oooooo#.....\n"
            ".#ooooooo#....\n"
            ".#oooooooo#...\n"
            ".#ooooooooo#..\n"
            ".#oooooo#####.\n"
            ".#ooo#oo#.....\n"
            ".#oo##oo#.....\n"
            ".#o#..#oo#....\n"
            ".##...#oo#....\n"
            ".#.....#oo#...\n"
            ".......#oo#...\n"
            "........#oo#..\n"
            "........#oo#..\n"
            ".........##...\n");
}

TEST(Polygon, ClippedAtTheBitmapEdges) {
  // The arrow with its tip off the top-left corner, as at a cursor position
  // outside the desktop: what remains is the same drawing, shifted.
  const int xs[] = {0, 0, 4, 7, 8, 9, 10, 7, 7, 11};
  const int ys[] = {0, 16, 12, 19, 20, 20, 19, 12, 11, 11};
  TBitmap whole = GreyBitmap(12, 21);
  TBitmap cut = GreyBitmap(8, 15);
  std::vector<TPoint> at, shifted;
  for (int i = 0; i < 10; ++i) {
    at.push_back(TPoint{xs[i], ys[i]});
    shifted.push_back(TPoint{xs[i] - 4, ys[i] - 6});
  }
  whole.Canvas().Polygon(at);
  cut.Canvas().Polygon(shifted);
  for (int y = 0; y < cut.Height(); ++y) {
    for (int x = 0; x < cut.Width(); ++x) {
      EXPECT_EQ(cut.Pixel(x, y), whole.Pixel(x + 4, y + 6)) << x << "," << y;
    }
  }
}

TEST(Polygon, CornersAtTheCoordinateLimitsFillTheWholeBitmap) {
  TBitmap bitmap = GreyBitmap(6, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = clWhite;
  canvas.Polygon({TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, INT_MIN}, TPoint{INT_MAX, INT_MAX},
                  TPoint{INT_MIN, INT_MAX}});
  EXPECT_EQ(Picture(bitmap), "oooooo\noooooo\noooooo\noooooo\n");
}

TEST(Lines, InvertingPenExcludesTheEndPointAndUndoesItself) {
  TBitmap bitmap = GreyBitmap(22, 8);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Mode = TPenMode::pmNot;
  canvas.MoveTo(1, 1);
  canvas.LineTo(20, 5);  // rounding as the platform's line drawing
  canvas.MoveTo(1, 7);
  canvas.LineTo(6, 7);
  canvas.LineTo(6, 3);  // continues from the pen position
  EXPECT_EQ(Picture(bitmap),
            "......................\n"
            ".xxx..................\n"
            "....xxxxx.............\n"
            ".........xxxx.........\n"
            "......x......xxxxx....\n"
            "......x...........xx..\n"
            "......x...............\n"
            ".xxxxxx...............\n");
  canvas.MoveTo(1, 1);
  canvas.LineTo(20, 5);
  canvas.MoveTo(1, 7);
  canvas.LineTo(6, 7);
  canvas.LineTo(6, 3);
  EXPECT_EQ(Picture(bitmap), Picture(GreyBitmap(22, 8)));
}

TEST(Lines, CopyPenAndClearPen) {
  TBitmap bitmap = GreyBitmap(5, 3);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = clWhite;
  canvas.MoveTo(4, 0);
  canvas.LineTo(0, 0);
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.MoveTo(0, 2);
  canvas.LineTo(5, 2);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Width = 3;
  canvas.Pen.Color = clBlack;
  canvas.MoveTo(2, 1);
  canvas.LineTo(3, 1);
  EXPECT_EQ(Picture(bitmap),
            ".###o\n"
            ".###.\n"
            ".###.\n");
}

TEST(Lines, FarAwayEndsAreCheap) {
  // Lines far outside the bitmap (a crosshair at an extreme position) must
  // neither hang nor touch memory outside it.
  TBitmap bitmap = GreyBitmap(8, 8);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Mode = TPenMode::pmNot;
  canvas.MoveTo(INT_MIN, 3);
  canvas.LineTo(INT_MAX, 3);
  canvas.MoveTo(2, INT_MAX);
  canvas.LineTo(2, INT_MIN);
  canvas.MoveTo(INT_MIN, INT_MIN);
  canvas.LineTo(INT_MAX, INT_MAX);
  EXPECT_EQ(bitmap.Pixel(5, 3), RGB(127, 127, 127));
  EXPECT_EQ(bitmap.Pixel(2, 6), RGB(127, 127, 127));
  EXPECT_EQ(bitmap.Pixel(2, 3), kGrey);  // crossed twice
}

}  // namespace
