#pragma once
// Menu shortcuts: a virtual-key code with Shift, Ctrl and Alt bits, and
// their display text ("F1", "Esc", "X", "Ctrl+C").

#include <cstdint>
#include <string>

#include "platform/Input.h"

using TShortCut = std::uint16_t;

constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The key with the Shift, Ctrl and Alt keys of `shift` (mouse buttons and
// double clicks do not count).
TShortCut ShortCut(TKey key, TShiftState shift = {});
std::string ShortCutToText(TShortCut shortCut);
