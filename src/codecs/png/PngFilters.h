#pragma once
// The five scanline filter types and the score used to choose among them.

#include <cstddef>
#include <cstdint>

enum TPngFilterType : std::uint8_t {
  ftNone = 0,
  ftSub = 1,
  ftUp = 2,
  ftAverage = 3,
  ftPaeth = 4,
};
constexpr int PngFilterTypeCount = 5;

// A set of filter types: bit n stands for type n.
using TPngFilterSet = std::uint8_t;
constexpr TPngFilterSet PngFilterBit(int type) { return TPngFilterSet(1u << type); }
constexpr TPngFilterSet PngAllFilters = 0x1F;

// Filters `raw` against `prior` (the unfiltered row above) into `out`, all
// `length` bytes long; `stride` is the distance to the pixel on the left.
// Type 0 copies the row.
void FilterRow(TPngFilterType type, const std::uint8_t* raw, const std::uint8_t* prior,
               std::size_t length, std::size_t stride, std::uint8_t* out);

// The Paeth predictor: the one of left, up, upper-left nearest to
// left + up - upper-left, ties in that order.
std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t up, std::uint8_t upperLeft);

// Positions k (2 <= k < length) whose byte equals the byte at k - 1 or k - 2.
std::size_t RepeatScore(const std::uint8_t* row, std::size_t length);
