#include "codecs/input/BmpRleDecoder.h"

#include <algorithm>
#include <cstring>

#include "codecs/input/InputError.h"

namespace {

// Writes pixels of the row being decoded; the file's rows run bottom-up.
class TRleCanvas {
 public:
  TRleCanvas(TBitmap& bitmap, const std::vector<TRGBQuad>& table)
      : bitmap_(bitmap), table_(table) {}

  bool Done() const { return y_ >= bitmap_.Height(); }

  // Pixels beyond the right edge are dropped (x stops at the edge).
  void Put(unsigned index) {
    if (x_ < bitmap_.Width() && !Done()) {
      const TRGBQuad& entry = table_[index];
      std::uint8_t* pixel = bitmap_.ScanLine(bitmap_.Height() - 1 - y_) + std::size_t(x_) * 4;
      pixel[0] = entry.rgbBlue;
      pixel[1] = entry.rgbGreen;
      pixel[2] = entry.rgbRed;
      pixel[3] = 0;
      ++x_;
    }
  }
  void EndOfLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    x_ = std::min(x_ + dx, bitmap_.Width());
    y_ = std::min(y_ + dy, bitmap_.Height());
  }

 private:
  TBitmap& bitmap_;
  const std::vector<TRGBQuad>& table_;
  int x_ = 0;
  int y_ = 0;  // file row, 0 at the bottom
};

class TRleReader {
 public:
  explicit TRleReader(const std::vector<std::uint8_t>& data) : data_(data) {}
  std::uint8_t Next() {
    if (at_ >= data_.size()) {
      throw EInputImage("truncated BMP run-length data");
    }
    return data_[at_++];
  }
  std::size_t Position() const { return at_; }

 private:
  const std::vector<std::uint8_t>& data_;
  std::size_t at_ = 0;
};

// `count` pixels from `value`: for 4 bits the two nibbles alternate, high first.
void PutRun(TRleCanvas& canvas, int bits, unsigned count, std::uint8_t value) {
  for (unsigned i = 0; i < count; ++i) {
    canvas.Put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
  }
}

// Absolute mode: `count` literal pixels, their bytes padded to an even count.
void PutLiterals(TRleReader& reader, TRleCanvas& canvas, int bits, unsigned count) {
  const std::size_t bytes = bits == 8 ? count : (count + 1) / 2;
  std::uint8_t value = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (bits == 8 || i % 2 == 0) {
      value = reader.Next();
    }
    canvas.Put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
  }
  if (bytes % 2 != 0) {
    reader.Next();
  }
}

}  // namespace

void DecodeBmpRle(const std::vector<std::uint8_t>& data, int bitsPerPixel,
                  const std::vector<TRGBQuad>& table, TBitmap& bitmap) {
  TRleCanvas canvas(bitmap, table);
  const TColor background = ColorOf(table[0]);
  if (background != clBlack) {  // the bitmap starts black
    const TRGBQuad& entry = table[0];
    const std::uint8_t pixel[4] = {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
      std::uint8_t* row = bitmap.ScanLine(y);
      for (int x = 0; x < bitmap.Width(); ++x) std::memcpy(row + std::size_t(x) * 4, pixel, 4);
    }
  }
  TRleReader reader(data);
  while (!canvas.Done()) {
    const std::uint8_t count = reader.Next();
    const std::uint8_t value = reader.Next();
    if (count > 0) {
      PutRun(canvas, bitsPerPixel, count, value);
    } else if (value == 0) {
      canvas.EndOfLine();
    } else if (value == 1) {
      return;  // end of bitmap
    } else if (value == 2) {
      const std::uint8_t dx = reader.Next();
      const std::uint8_t dy = reader.Next();
      canvas.Move(dx, dy);
    } else {
      PutLiterals(reader, canvas, bitsPerPixel, value);
    }
  }
}
