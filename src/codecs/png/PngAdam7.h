#pragma once
// Geometry of the seven Adam7 interlace passes.

#include <array>
#include <cstdint>

struct TAdam7Pass {
  int StartRow;
  int StartColumn;
  int RowStep;
  int ColumnStep;
};

inline constexpr std::array<TAdam7Pass, 7> Adam7Passes{{
    {0, 0, 8, 8},
    {0, 4, 8, 8},
    {4, 0, 8, 4},
    {0, 2, 4, 4},
    {2, 0, 4, 2},
    {0, 1, 2, 2},
    {1, 0, 2, 1},
}};

// Pixels per row of the pass for an image `width` pixels wide (0 when the
// pass has no column inside the image).
constexpr std::uint32_t Adam7PassWidth(const TAdam7Pass& pass, std::uint32_t width) {
  if (width <= std::uint32_t(pass.StartColumn)) return 0;
  return (width - std::uint32_t(pass.StartColumn) + std::uint32_t(pass.ColumnStep) - 1) /
         std::uint32_t(pass.ColumnStep);
}

// Rows of the pass for an image `height` rows high.
constexpr std::uint32_t Adam7PassHeight(const TAdam7Pass& pass, std::uint32_t height) {
  if (height <= std::uint32_t(pass.StartRow)) return 0;
  return (height - std::uint32_t(pass.StartRow) + std::uint32_t(pass.RowStep) - 1) /
         std::uint32_t(pass.RowStep);
}
