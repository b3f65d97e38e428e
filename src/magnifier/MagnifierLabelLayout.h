#pragma once
// Where the magnifier's seven labels stand below its view, and how high
// their text is, at the screen's density. At 96 dpi the one row of the
// design: lefts 6, 58, 120, 170 and 220 (the dragged size's labels 110 and
// 186), top 269. Denser, the text grows with the density as far as it fits
// the view's width, which stays 264 pixels (the zoom shows screen pixels
// one by one): the coordinates on a first row, the colour or the dragged
// size on a second, each label in a slot as wide as its widest text.

#include <array>
#include <functional>
#include <string>

#include "gfx/Types.h"

enum class TMagnifierLabel { X, Y, Red, Green, Blue, DeltaX, DeltaY };
constexpr std::size_t MagnifierLabelCount = 7;

struct TMagnifierLabelLayout {
  int FontHeight = 13;
  std::array<TPoint, MagnifierLabelCount> Places{};  // by TMagnifierLabel
  int ClientHeight = 0;
  const TPoint& Place(TMagnifierLabel label) const { return Places[std::size_t(label)]; }
};

// `textWidth` measures a text in the labels' font of a height; `labelHeight`
// is a label's height in the font of a height.
TMagnifierLabelLayout LayOutMagnifierLabels(
    int pixelsPerInch, const std::function<int(int fontHeight, const std::string& text)>& textWidth,
    const std::function<int(int fontHeight)>& labelHeight);

// The widest text each label shows (for its slot), by TMagnifierLabel.
const std::array<std::string, MagnifierLabelCount>& WidestMagnifierLabelTexts();
