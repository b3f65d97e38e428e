#include "ReadBack.h"

#include <cstring>
#include <stdexcept>

#include "support/ReadHostFile.h"
#include "support/ReferenceDecoders.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("BMP too short");
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("BMP too short");
  return std::uint16_t(b[at] | b[at + 1] << 8);
}

// A channel of `bits` bits widened to 8 by repeating its top bits.
std::uint8_t Widen(std::uint32_t value, int bits) {
  std::uint32_t v = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) v |= v >> bits;
  return std::uint8_t(v);
}

std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (((mask >> (shift + bits)) & 1) != 0) ++bits;
  return Widen((pixel & mask) >> shift, bits);
}

}  // namespace

TReadImage ReadBmp(const std::string& path) {
  const std::vector<std::uint8_t> b = ReadHostFile(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP");
  const std::uint32_t pixelOffset = U32(b, 10);
  const std::uint32_t infoSize = U32(b, 14);
  TReadImage image;
  image.Width = int(U32(b, 18));
  const int height = int(std::int32_t(U32(b, 22)));
  image.Height = height < 0 ? -height : height;
  image.BitsPerPixel = U16(b, 28);
  const std::uint32_t compression = U32(b, 30);
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (image.BitsPerPixel == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0xFF00;
    masks[2] = 0xFF;
  }
  if (compression == 3)
    for (int i = 0; i < 3; ++i) masks[i] = U32(b, 14 + infoSize + 4 * i);
  std::uint32_t colours = U32(b, 46);
  if (colours == 0 && image.BitsPerPixel <= 8) colours = 1u << image.BitsPerPixel;
  std::vector<TColor> palette;
  for (std::uint32_t i = 0; i < colours && image.BitsPerPixel <= 8; ++i) {
    const std::size_t at = 14 + infoSize + 4 * i;
    palette.push_back(RGB(b.at(at + 2), b.at(at + 1), b.at(at)));
  }
  const std::size_t stride = ((std::size_t(image.Width) * image.BitsPerPixel + 31) / 32) * 4;
  if (pixelOffset + stride * image.Height > b.size()) throw std::runtime_error("BMP rows missing");
  for (int y = 0; y < image.Height; ++y) {
    const int row = height > 0 ? image.Height - 1 - y : y;
    const std::uint8_t* p = b.data() + pixelOffset + stride * std::size_t(row);
    for (int x = 0; x < image.Width; ++x) {
      switch (image.BitsPerPixel) {
        case 8:
          image.Pixels.push_back(palette.at(p[x]));
          break;
        case 4:
          image.Pixels.push_back(palette.at((p[x / 2] >> (x % 2 ? 0 : 4)) & 15));
          break;
        case 16: {
          const std::uint32_t v = std::uint32_t(p[2 * x] | p[2 * x + 1] << 8);
          image.Pixels.push_back(
              RGB(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2])));
          break;
        }
        case 24:
          image.Pixels.push_back(RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]));
          break;
        case 32: {
          std::uint32_t v;
          std::memcpy(&v, p + 4 * x, 4);
          image.Pixels.push_back(
              RGB(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2])));
          break;
        }
        default:
          throw std::runtime_error("unexpected BMP depth");
      }
    }
  }
  return image;
}

bool DecodersAvailable() { return PngAndGifDecodersAvailable(); }

namespace {

// Either decoder's picture as colours (a GIF's through its colour table).
template <typename Decoded>
TReadImage ColoursOf(const Decoded& decoded) {
  TReadImage image;
  image.Width = decoded.Width;
  image.Height = decoded.Height;
  for (int y = 0; y < decoded.Height; ++y) {
    for (int x = 0; x < decoded.Width; ++x) image.Pixels.push_back(decoded.Pixel(x, y));
  }
  return image;
}

}  // namespace

TReadImage ReadPng(const std::string& path) { return ColoursOf(DecodePng(ReadHostFile(path))); }

TReadImage ReadGif(const std::string& path) { return ColoursOf(DecodeGif(ReadHostFile(path))); }

TReadImage ReadJpeg(const std::string& path) { return ColoursOf(DecodeJpeg(ReadHostFile(path))); }
