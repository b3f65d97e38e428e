#pragma once
// The small pictures beside the popup menu's captions, drawn as shapes for
// the size the screen's density asks (PictureShapes.h): 16 pixels at 96 dpi,
// 24 at 144, 32 at 192.

#include "gfx/Types.h"

class TBitmap;

enum class TMenuPicture {
  Magnifier,
  Sound,
  NoSound,
  SoundFile,
  Clock,
  UnionFlag,   // English
  GermanFlag,  // German
  Folder,
  Help,
  Exit,
};

constexpr int MenuPictureDesignSize = 16;

// Draws `picture` into `bitmap` at `size` x `size` pixels.
void DrawMenuPicture(TBitmap& bitmap, TMenuPicture picture, int size = MenuPictureDesignSize);
