#include "gfx/Palettes.h"

namespace {

constexpr TRGBQuad Quad(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TRGBQuad{blue, green, red, 0};
}

}  // namespace

const std::vector<TRGBQuad>& SystemDefaultPalette() {
  static const std::vector<TRGBQuad> palette = {
      Quad(0, 0, 0),       Quad(128, 0, 0),     Quad(0, 128, 0),     Quad(128, 128, 0),
      Quad(0, 0, 128),     Quad(128, 0, 128),   Quad(0, 128, 128),   Quad(192, 192, 192),
      Quad(192, 220, 192), Quad(166, 202, 240), Quad(255, 251, 240), Quad(160, 160, 164),
      Quad(128, 128, 128), Quad(255, 0, 0),     Quad(0, 255, 0),     Quad(255, 255, 0),
      Quad(0, 0, 255),     Quad(255, 0, 255),   Quad(0, 255, 255),   Quad(255, 255, 255),
  };
  return palette;
}

std::vector<TRGBQuad> DefaultPaletteOf(int bitsPerPixel) {
  const std::vector<TRGBQuad>& system = SystemDefaultPalette();
  switch (bitsPerPixel) {
    case 1:
      return {Quad(0, 0, 0), Quad(255, 255, 255)};
    case 4: {
      std::vector<TRGBQuad> palette(system.begin(), system.begin() + 8);
      palette.insert(palette.end(), system.begin() + 12, system.end());
      return palette;
    }
    case 8: {
      std::vector<TRGBQuad> palette;
      palette.reserve(256);
      palette.insert(palette.end(), system.begin(), system.begin() + 10);
      for (int red = 0; red < 6; ++red) {
        for (int green = 0; green < 6; ++green) {
          for (int blue = 0; blue < 6; ++blue) {
            palette.push_back(
                Quad(std::uint8_t(red * 51), std::uint8_t(green * 51), std::uint8_t(blue * 51)));
          }
        }
      }
      for (int grey = 1; grey <= 20; ++grey) {
        const auto level = std::uint8_t(grey * 12);
        palette.push_back(Quad(level, level, level));
      }
      palette.insert(palette.end(), system.begin() + 10, system.end());
      return palette;
    }
    default:
      return {};
  }
}
