#pragma once
// Plain geometry and colour types shared by every layer.

#include <cstdint>

// A colour as 0x00BBGGRR (red in the low byte), the platform's colour value.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}
constexpr std::uint8_t GetRValue(TColor color) { return std::uint8_t(color); }
constexpr std::uint8_t GetGValue(TColor color) { return std::uint8_t(color >> 8); }
constexpr std::uint8_t GetBValue(TColor color) { return std::uint8_t(color >> 16); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);

// One entry of a device-independent colour table: blue, green, red, reserved.
struct TRGBQuad {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;
  friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

constexpr TRGBQuad QuadOf(TColor color) {
  return TRGBQuad{GetBValue(color), GetGValue(color), GetRValue(color), 0};
}
constexpr TColor ColorOf(TRGBQuad quad) { return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue); }

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle with exclusive Right and Bottom, as the platform's RECT.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
}
