#include "FixtureImage.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

TBitmap LoadFixtureDesktop(const std::string& fileName) {
  const std::string path = std::string(FRAMLET_FIXTURES_DIR) + "/" + fileName;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot decode " + path);
  TBitmap bitmap(int(image.width), int(image.height), TPixelFormat::pf32bit);
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    std::memcpy(row, pixels.data() + std::size_t(y) * image.width * 4,
                std::size_t(image.width) * 4);
    for (std::size_t x = 0; x < image.width; ++x) row[x * 4 + 3] = 0;  // no alpha in a capture
  }
  return bitmap;
}
