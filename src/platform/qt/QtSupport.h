#pragma once
// Conversions between our values and Qt's: fonts, cursors, keys, shift
// states, bitmaps.

#include <QCursor>
#include <QFont>
#include <QImage>

#include <cstdint>

#include "gfx/Bitmap.h"
#include "gfx/Types.h"
#include "platform/Input.h"
#include "platform/WindowSystem.h"

class QKeyEvent;

// The font at its pixel height. "MS Sans Serif", which Linux does not have,
// becomes a narrow sans serif whose digits are as wide as its digits
// (about six pixels at 13), so number labels laid out for it keep their
// places; else the desktop's sans serif. Safe on any thread.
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
// The same into `image`, which keeps its memory when it already has the
// size and format (a window that paints the same area again and again
// allocates nothing); false when nothing is inside.
bool CopyIntoImage(const TBitmap& source, const TRect& rect, QImage& image);

QColor ColorOf(TColor color);

// Sets the fourth byte of 32-bit pixels (Qt's alpha, our unused byte) to
// opaque, eight at a time.
void MakeOpaque(std::uint32_t* pixels, int count);

// A text's lines as the hint window splits them: at carriage returns (and a
// line feed after one).
QStringList SplitHintLines(const QString& text);

// The desktop's font resolution in dots per inch (Xft.dpi on X11), rounded;
// 96 without a screen. Qt's own scaling is off, so the program draws its
// texts and pictures for it (IWindowSystem::PixelsPerInch).
int ScreenPixelsPerInch();
