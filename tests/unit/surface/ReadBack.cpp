#include "ReadBack.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  const std::vector<std::uint8_t> b = ReadAll(path);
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

#if FRAMLET_HAVE_DECODERS
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

bool DecodersAvailable() { return true; }

TReadImage ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) throw std::runtime_error(png.message);
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
    throw std::runtime_error(png.message);
  TReadImage image;
  image.Width = int(png.width);
  image.Height = int(png.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    image.Pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return image;
}

TReadImage ReadGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) throw std::runtime_error("cannot open GIF");
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    DGifCloseFile(gif, &error);
    throw std::runtime_error("cannot decode GIF");
  }
  const SavedImage& frame = gif->SavedImages[0];
  const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
  TReadImage image;
  image.Width = frame.ImageDesc.Width;
  image.Height = frame.ImageDesc.Height;
  for (int i = 0; i < image.Width * image.Height; ++i) {
    const GifColorType c = map->Colors[frame.RasterBits[i]];
    image.Pixels.push_back(RGB(c.Red, c.Green, c.Blue));
  }
  DGifCloseFile(gif, &error);
  return image;
}

TReadImage ReadJpeg(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open JPEG");
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  TReadImage image;
  image.Width = int(cinfo.output_width);
  image.Height = int(cinfo.output_height);
  std::vector<std::uint8_t> row(std::size_t(image.Width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (int x = 0; x < image.Width; ++x)
      image.Pixels.push_back(RGB(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  return image;
}
#else
bool DecodersAvailable() { return false; }
TReadImage ReadPng(const std::string&) { throw std::runtime_error("no PNG decoder"); }
TReadImage ReadGif(const std::string&) { throw std::runtime_error("no GIF decoder"); }
TReadImage ReadJpeg(const std::string&) { throw std::runtime_error("no JPEG decoder"); }
#endif
