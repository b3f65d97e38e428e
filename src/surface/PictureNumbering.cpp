#include "surface/PictureNumbering.h"

#include <array>

namespace {
constexpr int LastNumber = 9999;
constexpr std::array<const char*, 4> Extensions{".bmp", ".gif", ".jpg", ".png"};
}  // namespace

std::string FourDigitNumber(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

std::optional<std::string> FirstFreeBaseName(
    const std::string& pictureFolder,
    const std::function<bool(const std::string& path)>& entryExists) {
  for (int number = 1; number <= LastNumber; ++number) {
    const std::string base = pictureFolder + FourDigitNumber(number);
    bool taken = false;
    for (const char* extension : Extensions) {
      if (entryExists(base + extension)) {
        taken = true;
        break;
      }
    }
    if (!taken) return base;
  }
  return std::nullopt;
}
