#include "ClipboardTestSupport.h"

#include <exception>

#include "support/ReadHostFile.h"
#include "support/ReferenceDecoders.h"

TBitmap FixtureBitmap(const std::string& name) {
  const TDecodedImage image = DecodePng(ReadHostFile(std::string(FRAMLET_FIXTURES_DIR) + "/" + name));
  TBitmap bitmap(image.Width, image.Height, TPixelFormat::pf32bit);
  for (int y = 0; y < image.Height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    const std::uint8_t* rgb = image.At(0, y);
    for (int x = 0; x < image.Width; ++x, rgb += image.Channels) {
      row[4 * x] = rgb[2];
      row[4 * x + 1] = rgb[1];
      row[4 * x + 2] = rgb[0];
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

namespace {

std::string At(int x, int y) {
  return "the pixel at " + std::to_string(x) + "," + std::to_string(y) + " differs";
}

}  // namespace

std::string PngDiffers(const std::vector<std::uint8_t>& file, const TBitmap& picture) {
  TDecodedImage image;
  try {
    image = DecodePng(file);
  } catch (const std::exception& error) {
    return std::string("libpng refuses it: ") + error.what();
  }
  if (!image.Warning.empty()) return "libpng warns: " + image.Warning;
  if (image.Width != picture.Width() || image.Height != picture.Height())
    return "its size is " + std::to_string(image.Width) + " x " + std::to_string(image.Height);
  const int bytes = picture.BitsPerPixel() / 8;
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* rgb = image.At(0, y);
    if (picture.BitsPerPixel() == 24 || picture.BitsPerPixel() == 32) {
      const std::uint8_t* row = picture.ScanLine(y);
      for (int x = 0; x < image.Width; ++x, rgb += image.Channels, row += bytes)
        if (rgb[0] != row[2] || rgb[1] != row[1] || rgb[2] != row[0]) return At(x, y);
    } else {
      for (int x = 0; x < image.Width; ++x, rgb += image.Channels)
        if (RGB(rgb[0], rgb[1], rgb[2]) != picture.Pixel(x, y)) return At(x, y);
    }
  }
  return {};
}

std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& runtimeDir) {
  return ProcessesWith(exePath, "XDG_RUNTIME_DIR=" + runtimeDir);
}
