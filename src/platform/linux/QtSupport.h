#pragma once
// Conversions between our values and Qt's: fonts, cursors, keys, shift
// states, bitmaps.

#include <QCursor>
#include <QFont>
#include <QImage>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"
#include "platform/Input.h"
#include "platform/WindowSystem.h"

class QKeyEvent;

// The font at its pixel height. "MS Sans Serif", which Linux does not have,
// becomes a narrow sans serif whose digits are as wide as its digits
// (about six pixels at 13), so number labels laid out for it keep their
// places; else the desktop's sans serif.
QFont FontFor(const TFontDesc& font);

Qt::CursorShape CursorShapeFor(TCursor cursor);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The Windows virtual-key code of a key press (letters and digits as their
// capitals, keypad keys as keypad codes); 0 for keys without one.
TKey VirtualKeyOf(const QKeyEvent& event);

// The character a key press types, as a UTF-16 unit (Esc 27, Return 13,
// Ctrl+C 3); 0 for none.
char16_t CharacterOf(const QKeyEvent& event);

// The pixels of `source` inside `rect` (clipped to the bitmap) as a new
// top-down image; null when nothing is inside.
QImage ImageOf(const TBitmap& source, const TRect& rect);

// Row y of `source` as a one-row image over the bitmap's own memory (no
// copy; valid while the bitmap keeps its pixels); null for formats Qt has no
// image format for (1, 4 and 8 bits) and rows outside the bitmap.
QImage RowImageOf(const TBitmap& source, int y);

QColor ColorOf(TColor color);

// A text's lines as the hint window splits them: at carriage returns (and a
// line feed after one).
QStringList SplitHintLines(const QString& text);

// Whole multiples of 96 dots per inch the desktop's font resolution stands
// for (Xft.dpi 192: 2); at least 1. Menu pictures are drawn this much larger.
int DisplayScale();
