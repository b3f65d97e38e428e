#include "codecs/gif/ReductionPalettes.h"

#include <algorithm>
#include <cstdint>

#include "codecs/gif/OctreeQuantizer.h"
#include "gfx/Palettes.h"

namespace {
TRGBQuad Gray(int value) {
  auto level = std::uint8_t(value);
  return TRGBQuad{level, level, level, 0};
}
}  // namespace

std::vector<TRGBQuad> SystemGrays4Palette() { return {Gray(0), Gray(128), Gray(192), Gray(255)}; }

std::vector<TRGBQuad> BlackAndWhitePalette() { return {Gray(0), Gray(255)}; }

std::vector<TRGBQuad> Grays256Palette() {
  std::vector<TRGBQuad> palette;
  for (int i = 0; i < 256; ++i) palette.push_back(Gray(i));
  return palette;
}

std::vector<TRGBQuad> WebCube216Palette() {
  std::vector<TRGBQuad> palette;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.push_back(
            TRGBQuad{std::uint8_t(51 * b), std::uint8_t(51 * g), std::uint8_t(51 * r), 0});
  return palette;
}

std::vector<TRGBQuad> OctreePalette(const TDIBReader& reader, int colors, int colorBits,
                                    bool withSystemColors) {
  std::vector<TRGBQuad> palette(static_cast<std::size_t>(colors));
  std::size_t firstSlot = 0;
  if (withSystemColors) {
    const std::vector<TRGBQuad>& system = SystemDefaultPalette();
    palette.assign(256, TRGBQuad{});
    std::copy(system.begin(), system.begin() + 10, palette.begin());
    std::copy(system.begin() + 10, system.begin() + 20, palette.begin() + 246);
    colors = 236;
    firstSlot = 10;
  }

  TColorQuantizer quantizer(colors, colorBits);
  quantizer.ProcessImage(reader);
  std::vector<TRGBQuad> found = quantizer.Colors();
  std::size_t count = std::min(found.size(), std::size_t(colors));
  std::copy(found.begin(), found.begin() + std::ptrdiff_t(count),
            palette.begin() + std::ptrdiff_t(firstSlot));
  return palette;
}
