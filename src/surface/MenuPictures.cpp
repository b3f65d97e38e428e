#include "surface/MenuPictures.h"

#include <cmath>

#include "gfx/Bitmap.h"
#include "surface/PictureShapes.h"

namespace {

constexpr TColor Face = RGB(212, 208, 200);
constexpr TColor Ink = RGB(32, 32, 32);
constexpr TColor Lens = RGB(160, 200, 255);
constexpr TColor Alarm = RGB(200, 0, 0);
constexpr TColor Note = RGB(0, 128, 0);
constexpr TColor FlagBlue = RGB(1, 33, 105);
constexpr TColor FlagRed = RGB(200, 16, 46);
constexpr TColor Gold = RGB(255, 200, 0);
constexpr TColor FlagEdge = RGB(96, 88, 72);
constexpr TColor FolderDark = RGB(200, 160, 0);
constexpr TColor FolderLight = RGB(255, 220, 80);
constexpr TColor HelpBlue = RGB(0, 64, 192);
constexpr TColor Door = RGB(128, 64, 0);
constexpr TColor DoorDark = RGB(80, 40, 0);

// A pole at the left, for the flags.
void Pole(TPictureShapes& shapes) { shapes.Stroke(3.5, 1.5, 3.5, 14.5, 1, Ink); }

void Loudspeaker(TPictureShapes& shapes) {
  shapes.Box(2, 6, 5, 10, Ink);
  shapes.Polygon({{5, 6}, {9, 2.5}, {9, 13.5}, {5, 10}}, Ink);
}

// The sound's waves right of the loudspeaker.
bool RightOfCone(double x, double y) { return x > 9.6 && std::abs(y - 8) < (x - 7) * 1.2; }

void UnionFlag(TPictureShapes& shapes) {
  // Blue with white-edged red diagonals and a white-edged red cross.
  constexpr double left = 4, top = 2, right = 15, bottom = 11;
  shapes.Box(left, top, right, bottom, FlagBlue);
  const auto diagonals = [&](double width, TColor color) {
    shapes.Stroke(left, top, right, bottom, width, color);
    shapes.Stroke(left, bottom, right, top, width, color);
  };
  diagonals(1.9, clWhite);
  diagonals(0.7, FlagRed);
  shapes.Box(left, 5, right, 8, clWhite);
  shapes.Box(8, top, 11, bottom, clWhite);
  shapes.Box(left, 6, right, 7, FlagRed);
  shapes.Box(9, top, 10, bottom, FlagRed);
  // The strokes' round ends stay on the cloth (the pole comes after).
  shapes.Box(left - 1, top - 1, left, bottom + 1, Face);
  shapes.Box(right, top - 1, right + 1, bottom + 1, Face);
  shapes.Box(left, top - 1, right, top, Face);
  shapes.Box(left, bottom, right, bottom + 1, Face);
}

}  // namespace

void DrawMenuPicture(TBitmap& bitmap, TMenuPicture picture, int size) {
  bitmap.SetSize(size, size);
  TPictureShapes shapes(bitmap, Face);
  switch (picture) {
    case TMenuPicture::Magnifier:  // a lens with a glint, and a handle
      shapes.Stroke(9.6, 9.6, 14, 14, 2.4, Ink);
      shapes.Disc(6, 6, 4.5, Ink);
      shapes.Disc(6, 6, 3.4, Lens);
      shapes.Disc(4.8, 4.8, 0.9, clWhite);
      break;
    case TMenuPicture::Sound:
    case TMenuPicture::NoSound:
    case TMenuPicture::SoundFile:  // a loudspeaker, crossed out or with a note
      Loudspeaker(shapes);
      if (picture == TMenuPicture::NoSound) {
        shapes.Stroke(10.5, 4.5, 14.5, 11.5, 1.05, Alarm);
        shapes.Stroke(10.5, 11.5, 14.5, 4.5, 1.05, Alarm);
      } else {
        shapes.Ring(7, 8, 3.4, 4.7, Ink, RightOfCone);
        shapes.Ring(7, 8, 5.6, 6.9, Ink, RightOfCone);
      }
      if (picture == TMenuPicture::SoundFile) {
        shapes.Stroke(14.5, 11, 14.5, 14.5, 0.9, Note);
        shapes.Disc(13.2, 14.4, 1.5, Note);
      }
      break;
    case TMenuPicture::Clock:  // a clock face with two hands
      shapes.Disc(8, 8, 6.4, Ink);
      shapes.Disc(8, 8, 5.3, clWhite);
      shapes.Stroke(8, 8, 8, 4.2, 1.1, Ink);
      shapes.Stroke(8, 8, 11.3, 8, 1.1, Ink);
      break;
    case TMenuPicture::UnionFlag:  // flags on a pole
      UnionFlag(shapes);
      Pole(shapes);
      break;
    case TMenuPicture::GermanFlag:
      Pole(shapes);
      shapes.Box(4, 2, 14, 5, Ink);
      shapes.Box(4, 5, 14, 8, RGB(200, 0, 0));
      shapes.Box(4, 8, 14, 11, Gold);
      shapes.Frame(4, 2, 14, 11, FlagEdge);
      break;
    case TMenuPicture::Folder:  // a yellow folder with its tab
      shapes.FramedBox(1, 3, 7, 6, FolderDark, FolderLight);
      shapes.FramedBox(1, 5, 15, 14, FolderDark, FolderLight);
      break;
    case TMenuPicture::Help:  // a question mark on a blue disc
      shapes.Disc(8, 8, 6.5, HelpBlue);
      shapes.Ring(8, 6.4, 1.6, 2.8, clWhite, [](double x, double y) { return y < 6.4 || x > 8; });
      shapes.Stroke(8.2, 8.6, 8.2, 9.4, 1.2, clWhite);
      shapes.Disc(8.2, 11.6, 0.8, clWhite);
      break;
    case TMenuPicture::Exit:  // a door with a knob, and an arrow
      shapes.FramedBox(2, 1, 9, 15, DoorDark, Door);
      shapes.Disc(7.2, 8.5, 0.7, Gold);
      shapes.Stroke(9.5, 8, 14.5, 8, 1.1, Alarm);
      shapes.Stroke(12, 5.5, 14.5, 8, 1.1, Alarm);
      shapes.Stroke(12, 10.5, 14.5, 8, 1.1, Alarm);
      break;
  }
}
