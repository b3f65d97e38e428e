#include "codecs/gif/ColorLookup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "codecs/gif/PixelRuns.h"

void TColorLookup::LookupPixels(const std::uint8_t* pixels, std::uint8_t* indices, int count,
                                int step) {
  std::uint8_t red, green, blue;
  for (int i = 0; i < count; ++i, pixels += 3 * step, indices += step)
    *indices = std::uint8_t(Lookup(pixels[2], pixels[1], pixels[0], red, green, blue));
}

TSlowColorLookup::TSlowColorLookup(const std::vector<TRGBQuad>& palette)
    : palette_(palette), search_(palette), recent_(std::size_t(1) << RecentBits) {}

int TSlowColorLookup::Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             std::uint8_t& outRed, std::uint8_t& outGreen, std::uint8_t& outBlue) {
  int index = search_.Nearest(red, green, blue);
  const TRGBQuad& entry = palette_[std::size_t(index)];
  outRed = entry.rgbRed;
  outGreen = entry.rgbGreen;
  outBlue = entry.rgbBlue;
  return index;
}

void TSlowColorLookup::LookupPixels(const std::uint8_t* pixels, std::uint8_t* indices, int count,
                                    int step) {
  // The answer depends on the colour alone, so the span is walked in memory
  // order, a run of equal pixels at a time.
  if (count <= 0) return;
  if (step < 0) {
    pixels -= 3 * (count - 1);
    indices -= count - 1;
  }
  std::uint32_t lastColor = 0xFFFFFFFFu;  // no 24-bit colour
  std::uint8_t lastIndex = 0;
  for (std::size_t x = 0; x < std::size_t(count);) {
    const std::uint8_t* pixel = pixels + 3 * x;
    std::uint32_t color =
        (std::uint32_t(pixel[2]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[0];
    if (color == lastColor) {
      std::size_t length = EqualPixelRun(pixel, std::size_t(count) - x);
      std::memset(indices + x, lastIndex, length);
      x += length;
      continue;
    }
    lastColor = color;
    lastIndex = std::uint8_t(Nearest(color));
    indices[x++] = lastIndex;
  }
}

namespace {
void SetGray(std::uint8_t value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  red = green = blue = value;
}
int Luminance(int red, int green, int blue) { return 77 * red + 150 * green + 29 * blue; }
}  // namespace

int TMonochromeLookup::Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t& outRed, std::uint8_t& outGreen, std::uint8_t& outBlue) {
  int index = Luminance(red, green, blue) >= 32513 ? 1 : 0;
  SetGray(index ? 255 : 0, outRed, outGreen, outBlue);
  return index;
}

int TGrayScaleLookup::Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             std::uint8_t& outRed, std::uint8_t& outGreen, std::uint8_t& outBlue) {
  int index = Luminance(red, green, blue) >> 8;
  SetGray(std::uint8_t(index), outRed, outGreen, outBlue);
  return index;
}

int TNetscapeColorLookup::Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::uint8_t& outRed, std::uint8_t& outGreen,
                                 std::uint8_t& outBlue) {
  int r = (red + 3) / 51, g = (green + 3) / 51, b = (blue + 3) / 51;
  outRed = std::uint8_t(51 * r);
  outGreen = std::uint8_t(51 * g);
  outBlue = std::uint8_t(51 * b);
  return 36 * r + 6 * g + b;
}

TFastColorLookup::TFastColorLookup(const std::vector<TRGBQuad>& palette)
    : palette_(palette.begin(),
               palette.begin() + std::ptrdiff_t(std::min<std::size_t>(palette.size(), 256))),
      cells_(32768, -1) {
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const TRGBQuad& entry = palette_[i];
    std::int16_t& cell = cells_[std::size_t(CellOf(entry.rgbRed, entry.rgbGreen, entry.rgbBlue))];
    if (cell < 0) cell = std::int16_t(i);
  }
}

int TFastColorLookup::Lookup(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             std::uint8_t& outRed, std::uint8_t& outGreen, std::uint8_t& outBlue) {
  std::int16_t& cell = cells_[std::size_t(CellOf(red, green, blue))];
  if (cell < 0) {
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const TRGBQuad& entry = palette_[i];
      int distance = std::abs(red - entry.rgbRed) + std::abs(green - entry.rgbGreen) +
                     std::abs(blue - entry.rgbBlue);
      if (distance < bestDistance) {
        bestDistance = distance;
        cell = std::int16_t(i);
      }
    }
  }
  const TRGBQuad& entry = palette_[std::size_t(cell)];
  outRed = entry.rgbRed;
  outGreen = entry.rgbGreen;
  outBlue = entry.rgbBlue;
  return cell;
}
