#include "magnifier/MagnifierLabelLayout.h"

#include <algorithm>

#include "magnifier/ZoomGeometry.h"
#include "ui/Scaling.h"

namespace {

constexpr int DesignedFontHeight = 13;
constexpr int DesignedTop = 269;
constexpr int DesignedBottomMargin = 4;
constexpr std::array<int, MagnifierLabelCount> DesignedLefts = {6, 58, 120, 170, 220, 110, 186};
// The margin left of the first label of a row, and between slots.
constexpr int DesignedGap = 6;
constexpr int DesignedRowGap = 1;

struct TSlots {
  std::array<int, MagnifierLabelCount> Widths{};
  int Gap = 0;
  // The widest of the three rows: coordinates, colour, dragged size.
  int Widest() const {
    const auto width = [&](TMagnifierLabel label) { return Widths[std::size_t(label)]; };
    const int coordinates = width(TMagnifierLabel::X) + Gap + width(TMagnifierLabel::Y);
    const int colour = width(TMagnifierLabel::Red) + width(TMagnifierLabel::Green) +
                       width(TMagnifierLabel::Blue) + 2 * Gap;
    const int size = width(TMagnifierLabel::DeltaX) + Gap + width(TMagnifierLabel::DeltaY);
    return Gap + std::max({coordinates, colour, size});
  }
};

TSlots SlotsFor(int fontHeight, int gap,
                const std::function<int(int, const std::string&)>& textWidth) {
  TSlots slots;
  slots.Gap = gap;
  for (std::size_t i = 0; i < MagnifierLabelCount; ++i)
    slots.Widths[i] = textWidth(fontHeight, WidestMagnifierLabelTexts()[i]);
  // The three colour labels share one width, so that they stand evenly.
  const std::size_t red = std::size_t(TMagnifierLabel::Red);
  const int colour = std::max({slots.Widths[red], slots.Widths[red + 1], slots.Widths[red + 2]});
  slots.Widths[red] = slots.Widths[red + 1] = slots.Widths[red + 2] = colour;
  return slots;
}

}  // namespace

const std::array<std::string, MagnifierLabelCount>& WidestMagnifierLabelTexts() {
  static const std::array<std::string, MagnifierLabelCount> texts = {
      "X=-0000", "Y=-0000", "R=255", "G=255", "B=255", "deltaX=0000", "deltaY=0000"};
  return texts;
}

TMagnifierLabelLayout LayOutMagnifierLabels(
    int pixelsPerInch, const std::function<int(int fontHeight, const std::string& text)>& textWidth,
    const std::function<int(int fontHeight)>& labelHeight) {
  TMagnifierLabelLayout layout;
  if (ScaledToPixelsPerInch(DesignedFontHeight, pixelsPerInch) <= DesignedFontHeight) {
    for (std::size_t i = 0; i < MagnifierLabelCount; ++i)
      layout.Places[i] = {DesignedLefts[i], DesignedTop};
    layout.ClientHeight = DesignedTop + labelHeight(DesignedFontHeight) + DesignedBottomMargin;
    return layout;
  }
  const int gap = ScaledToPixelsPerInch(DesignedGap, pixelsPerInch);
  int fontHeight = ScaledToPixelsPerInch(DesignedFontHeight, pixelsPerInch);
  TSlots slots = SlotsFor(fontHeight, gap, textWidth);
  while (fontHeight > DesignedFontHeight && slots.Widest() > ViewportSize) {
    --fontHeight;
    slots = SlotsFor(fontHeight, gap, textWidth);
  }
  layout.FontHeight = fontHeight;
  const int firstTop =
      ViewportSize + ScaledToPixelsPerInch(DesignedTop - ViewportSize, pixelsPerInch);
  const int secondTop =
      firstTop + labelHeight(fontHeight) + ScaledToPixelsPerInch(DesignedRowGap, pixelsPerInch);
  const auto row = [&](std::initializer_list<TMagnifierLabel> labels, int top) {
    int left = gap;
    for (TMagnifierLabel label : labels) {
      layout.Places[std::size_t(label)] = {left, top};
      left += slots.Widths[std::size_t(label)] + gap;
    }
  };
  row({TMagnifierLabel::X, TMagnifierLabel::Y}, firstTop);
  row({TMagnifierLabel::Red, TMagnifierLabel::Green, TMagnifierLabel::Blue}, secondTop);
  row({TMagnifierLabel::DeltaX, TMagnifierLabel::DeltaY}, secondTop);
  layout.ClientHeight = secondTop + labelHeight(fontHeight) +
                        ScaledToPixelsPerInch(DesignedBottomMargin, pixelsPerInch);
  return layout;
}
