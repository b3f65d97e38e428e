#pragma once
// The fixture desktops as 32-bit bitmaps, read with libpng.

#include <string>

#include "gfx/Bitmap.h"

TBitmap LoadFixtureDesktop(const std::string& fileName);
