#include "ClipboardTestSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/ReadHostFile.h"
#include "support/ReferenceDecoders.h"

TBitmap LetterF(TPixelFormat format) {
  TBitmap bitmap(7, 5, format);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, RGB(0, 0, 200));
  for (int y = 0; y < 5; ++y) bitmap.SetPixel(1, y, RGB(230, 10, 0));
  for (int x = 1; x < 6; ++x) bitmap.SetPixel(x, 0, RGB(230, 10, 0));
  for (int x = 1; x < 4; ++x) bitmap.SetPixel(x, 2, RGB(230, 10, 0));
  return bitmap;
}

TBitmap Noise(int width, int height, unsigned seed) {
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = random();
      row[4 * x] = std::uint8_t(value);
      row[4 * x + 1] = std::uint8_t(value >> 8);
      row[4 * x + 2] = std::uint8_t(value >> 16);
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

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
  std::ostringstream text;
  text << "the pixel at " << x << "," << y << " differs";
  return text.str();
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

std::string PixelsDiffer(const TBitmap& expected, const TBitmap& actual) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return "the size is " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height());
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (expected.Pixel(x, y) != actual.Pixel(x, y)) return At(x, y);
  return {};
}

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  ssize_t count = 0;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(count));
  close(fd);
  return bytes;
}

}  // namespace

std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& runtimeDir) {
  namespace fs = std::filesystem;
  std::vector<pid_t> found;
  const std::string wanted = "XDG_RUNTIME_DIR=" + runtimeDir;
  std::error_code error;
  const fs::path target = fs::canonical(exePath, error);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code linkError;
    if (fs::read_symlink(entry.path() / "exe", linkError) != target) continue;
    const std::string variables = ReadWholeFile(entry.path() / "environ");
    for (std::size_t start = 0; start < variables.size();) {
      std::size_t end = variables.find('\0', start);
      if (end == std::string::npos) end = variables.size();
      if (variables.compare(start, end - start, wanted) == 0) {
        found.push_back(pid_t(std::stoi(name)));
        break;
      }
      start = end + 1;
    }
  }
  return found;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = TClock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (TClock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
