#include "codecs/input/PpmReader.h"

#include <string>

#include "codecs/input/InputError.h"
#include "codecs/input/InputFile.h"
#include "codecs/input/RgbRow.h"

namespace {

bool IsWhitespace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips whitespace and '#' comments, then reads a decimal number.
int ReadHeaderNumber(TInputFile& file, const char* what) {
  int c = file.NextByte();
  while (IsWhitespace(c) || c == '#') {
    if (c == '#') {
      while (c != -1 && c != '\n' && c != '\r') {
        c = file.NextByte();
      }
    }
    c = file.NextByte();
  }
  if (c == -1) {
    throw EInputImage(std::string("truncated PPM header (no ") + what + ")");
  }
  if (c < '0' || c > '9') {
    throw EInputImage(std::string("malformed PPM header (") + what + " is not a number)");
  }
  long long value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + (c - '0');
    if (value > kMaxInputDimension) {
      throw EInputImage(std::string("PPM ") + what + " too large");
    }
    c = file.NextByte();
  }
  // Exactly one whitespace byte ends a number (after maxval it is the last
  // header byte, so nothing more may be consumed).
  if (c != -1 && !IsWhitespace(c)) {
    throw EInputImage(std::string("malformed PPM header (") + what + " is not a number)");
  }
  if (c == -1) {
    throw EInputImage("truncated PPM header");
  }
  return int(value);
}

}  // namespace

TBitmap ReadPpm(TInputFile& file) {
  if (file.NextByte() != 'P' || file.NextByte() != '6') {
    throw EInputImage("not a binary PPM file (P6)");
  }
  const int width = ReadHeaderNumber(file, "width");
  const int height = ReadHeaderNumber(file, "height");
  const int maxval = ReadHeaderNumber(file, "maxval");
  if (width == 0 || height == 0) {
    throw EInputImage("PPM image without pixels");
  }
  if (std::int64_t(width) * height > kMaxInputPixels) {
    throw EInputImage("PPM dimensions " + std::to_string(width) + " x " + std::to_string(height) +
                      " too large");
  }
  if (maxval != 255) {
    throw EInputImage("PPM maxval " + std::to_string(maxval) + " is not supported (only 255)");
  }
  const std::size_t rowBytes = std::size_t(width) * 3;
  if (std::uint64_t(rowBytes) * std::uint64_t(height) > file.Remaining()) {
    throw EInputImage("truncated PPM pixel data");
  }

  TBitmap bitmap = NewRegionBitmap(width, height);
  for (int y = 0; y < height; ++y) {
    ConvertRgbToBgrx(file.Borrow(rowBytes, "PPM pixel data"), bitmap.ScanLine(y), width);
  }
  return bitmap;
}
