#include "conformance/common/FixtureImages.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>
#include <stdexcept>

#include "support/ReadHostFile.h"
#include "support/ReferenceDecoders.h"

std::string FixturePath(const std::string& name) {
  return std::string(FRAMLET_FIXTURES_DIR) + "/" + name;
}

TRgbImage LoadPng(const std::string& path) {
  TDecodedImage decoded;
  try {
    decoded = DecodePng(ReadHostFile(path));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
  TRgbImage image;
  image.Width = decoded.Width;
  image.Height = decoded.Height;
  image.Samples = std::move(decoded.Samples);
  return image;
}

TBitmap BitmapOf(const TRgbImage& image) {
  TBitmap bitmap(image.Width, image.Height, TPixelFormat::pf32bit);
  for (int y = 0; y < image.Height; ++y) {
    std::uint8_t* out = bitmap.ScanLine(y);
    const std::uint8_t* in = &image.Samples[std::size_t(y) * std::size_t(image.Width) * 3];
    for (int x = 0; x < image.Width; ++x, in += 3, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 0;
    }
  }
  return bitmap;
}

TRgbImage RgbOf(const TBitmap& bitmap) {
  TRgbImage image;
  image.Width = bitmap.Width();
  image.Height = bitmap.Height();
  image.Samples.reserve(std::size_t(image.Width) * std::size_t(image.Height) * 3);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const TColor color = bitmap.Pixel(x, y);
      image.Samples.push_back(GetRValue(color));
      image.Samples.push_back(GetGValue(color));
      image.Samples.push_back(GetBValue(color));
    }
  }
  return image;
}

void WritePpm(const TRgbImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.Width << ' ' << image.Height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.Samples.data()),
            std::streamsize(image.Samples.size()));
  if (!out) {
    throw std::runtime_error(path + ": cannot be written");
  }
}

namespace {

int ReadPpmNumber(std::istream& in) {
  in >> std::ws;
  while (in.peek() == '#') {
    std::string comment;
    std::getline(in, comment);
    in >> std::ws;
  }
  int value = -1;
  in >> value;
  return value;
}

}  // namespace

TRgbImage ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  TRgbImage image;
  image.Width = ReadPpmNumber(in);
  image.Height = ReadPpmNumber(in);
  const int maxval = ReadPpmNumber(in);
  in.get();
  if (magic != "P6" || image.Width <= 0 || image.Height <= 0 || maxval != 255) {
    throw std::runtime_error(path + ": not an 8-bit binary PPM");
  }
  image.Samples.resize(std::size_t(image.Width) * std::size_t(image.Height) * 3);
  in.read(reinterpret_cast<char*>(image.Samples.data()), std::streamsize(image.Samples.size()));
  if (!in) {
    throw std::runtime_error(path + ": truncated");
  }
  return image;
}

TRgbImage RandomImage(std::mt19937& random, int width, int height, bool flat) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Samples.resize(std::size_t(width) * std::size_t(height) * 3);
  const std::uint32_t colour = random();
  for (std::size_t i = 0; i < image.Samples.size(); i += 3) {
    const std::uint32_t value = flat ? colour : random();
    image.Samples[i] = std::uint8_t(value);
    image.Samples[i + 1] = std::uint8_t(value >> 8);
    image.Samples[i + 2] = std::uint8_t(value >> 16);
  }
  return image;
}
