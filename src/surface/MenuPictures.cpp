#include "surface/MenuPictures.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

namespace {

constexpr int Size = 16;
constexpr TColor Face = RGB(212, 208, 200);
constexpr TColor Ink = RGB(32, 32, 32);

void Fill(TCanvas& canvas, const TRect& rect, TColor color) {
  canvas.Brush.Color = color;
  canvas.FillRect(rect);
}

void Line(TCanvas& canvas, int x0, int y0, int x1, int y1, TColor color) {
  canvas.Pen.Color = color;
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

// The Union flag at 11 x 9 pixels: red crosses edged in white on blue.
constexpr const char* UnionFlagRows[] = {
    "rw..wrw..wr",  //
    "wrw.wrw.wrw",  //
    "..wrwrwrw..",  //
    "wwwwwrwwwww",  //
    "rrrrrrrrrrr",  //
    "wwwwwrwwwww",  //
    "..wrwrwrw..",  //
    "wrw.wrw.wrw",  //
    "rw..wrw..wr",
};

void DrawUnionFlag(TBitmap& bitmap, int left, int top) {
  int y = top;
  for (const char* row : UnionFlagRows) {
    for (int x = 0; row[x]; ++x) {
      const char c = row[x];
      bitmap.SetPixel(left + x, y,
                      c == 'r' ? RGB(200, 16, 46) : c == 'w' ? clWhite : RGB(1, 33, 105));
    }
    ++y;
  }
}

}  // namespace

void DrawMenuPicture(TBitmap& bitmap, TMenuPicture picture) {
  bitmap.SetSize(Size, Size);
  TCanvas& canvas = bitmap.Canvas();
  Fill(canvas, Rect(0, 0, Size, Size), Face);
  switch (picture) {
    case TMenuPicture::Magnifier:  // a lens with a handle
      Fill(canvas, Rect(2, 2, 10, 10), Ink);
      Fill(canvas, Rect(3, 3, 9, 9), RGB(160, 200, 255));
      for (int i = 0; i < 5; ++i) Fill(canvas, Rect(9 + i, 9 + i, 11 + i, 11 + i), Ink);
      break;
    case TMenuPicture::Sound:
    case TMenuPicture::NoSound:
    case TMenuPicture::SoundFile:  // a loudspeaker, crossed out or with a note
      Fill(canvas, Rect(2, 6, 5, 10), Ink);
      for (int i = 0; i < 4; ++i) Fill(canvas, Rect(5 + i, 5 - i, 6 + i, 11 + i), Ink);
      if (picture == TMenuPicture::NoSound) {
        Line(canvas, 10, 4, 15, 12, RGB(200, 0, 0));
        Line(canvas, 10, 12, 15, 4, RGB(200, 0, 0));
      } else {
        Line(canvas, 11, 5, 11, 11, Ink);
        Line(canvas, 13, 3, 13, 13, Ink);
      }
      if (picture == TMenuPicture::SoundFile) Fill(canvas, Rect(12, 12, 16, 16), RGB(0, 128, 0));
      break;
    case TMenuPicture::Clock:  // a clock face with two hands
      Fill(canvas, Rect(2, 2, 14, 14), Ink);
      Fill(canvas, Rect(3, 3, 13, 13), clWhite);
      Line(canvas, 8, 4, 8, 9, Ink);
      Line(canvas, 8, 8, 12, 8, Ink);
      break;
    case TMenuPicture::UnionFlag:  // flags on a pole
      Line(canvas, 3, 1, 3, 15, Ink);
      DrawUnionFlag(bitmap, 4, 2);
      break;
    case TMenuPicture::GermanFlag:
      Line(canvas, 3, 1, 3, 15, Ink);
      Fill(canvas, Rect(4, 2, 14, 5), Ink);
      Fill(canvas, Rect(4, 5, 14, 8), RGB(200, 0, 0));
      Fill(canvas, Rect(4, 8, 14, 11), RGB(255, 200, 0));
      break;
    case TMenuPicture::Folder:  // a yellow folder
      Fill(canvas, Rect(1, 3, 7, 5), RGB(200, 160, 0));
      Fill(canvas, Rect(1, 5, 15, 14), RGB(200, 160, 0));
      Fill(canvas, Rect(2, 6, 14, 13), RGB(255, 220, 80));
      break;
    case TMenuPicture::Help:  // a question mark in a blue disc
      Fill(canvas, Rect(2, 2, 14, 14), RGB(0, 64, 192));
      Line(canvas, 6, 5, 10, 5, clWhite);
      Line(canvas, 10, 5, 10, 8, clWhite);
      Line(canvas, 8, 8, 10, 8, clWhite);
      Line(canvas, 8, 8, 8, 10, clWhite);
      Fill(canvas, Rect(8, 11, 9, 12), clWhite);
      break;
    case TMenuPicture::Exit:  // a door with an arrow
      Fill(canvas, Rect(2, 1, 9, 15), RGB(128, 64, 0));
      Line(canvas, 9, 8, 15, 8, RGB(200, 0, 0));
      Line(canvas, 12, 5, 15, 8, RGB(200, 0, 0));
      Line(canvas, 12, 11, 15, 8, RGB(200, 0, 0));
      break;
  }
}
