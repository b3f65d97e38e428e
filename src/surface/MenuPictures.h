#pragma once
// The small pictures beside the popup menu's captions.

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

// Draws `picture` into `bitmap` at 16 x 16 pixels.
void DrawMenuPicture(TBitmap& bitmap, TMenuPicture picture);
