#pragma once
// Small GDI helpers shared by the window peers: fonts, cursors, colours.

#include <string>

#include "platform/Input.h"
#include "platform/WindowSystem.h"
#include "platform/win32/Win32.h"

// A font for `font`, kept for the life of the program (one per description).
HFONT FontFor(const TFontDesc& font);
// The system cursor for a cursor shape; null for crNone.
HCURSOR CursorFor(TCursor cursor);
// The shift state of a mouse message's wParam plus the Alt key.
TShiftState MouseShiftState(WPARAM wParam);
// The modifier keys and buttons held now.
TShiftState KeyboardShiftState();
