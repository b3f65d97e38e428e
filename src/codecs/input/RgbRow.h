#pragma once

#include <cstdint>

// One row of `width` pixels stored red, green, blue (as in a PPM) written as
// 32-bit pixels blue, green, red, 0. `rgb` and `bgrx` must not overlap.
void ConvertRgbToBgrx(const std::uint8_t* rgb, std::uint8_t* bgrx, int width);
