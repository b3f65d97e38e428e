#include "codecs/gif/GifColorMap.h"

#include <algorithm>
#include <array>

#include "codecs/gif/GifException.h"
#include "gfx/Stream.h"

void TGIFColorMap::Clear() {
  colors_.clear();
  colors_.shrink_to_fit();
  capacity_ = 0;
  optimized_ = false;
}

// Grows in steps of 16 first, then multiples of 32, up to 256 entries.
void TGIFColorMap::Reserve(int request) {
  if (request <= capacity_) return;
  int grown = request <= 16 ? 16 : (request + 31) / 32 * 32;
  capacity_ = std::min(grown, MaxColors);
  colors_.reserve(std::size_t(capacity_));
}

int TGIFColorMap::Add(TGIFColor color) {
  if (Count() >= MaxColors) throw GIFException("Color table overflow");
  Reserve(Count() + 1);
  colors_.push_back(color);
  optimized_ = false;
  return Count() - 1;
}

int TGIFColorMap::AddUnique(TGIFColor color) {
  int index = IndexOf(color);
  return index >= 0 ? index : Add(color);
}

int TGIFColorMap::IndexOf(TGIFColor color) const {
  if (optimized_) {
    for (int i = 0; i < Count(); ++i)
      if (colors_[std::size_t(i)] == color) return i;
  } else {
    for (int i = Count() - 1; i >= 0; --i)
      if (colors_[std::size_t(i)] == color) return i;
  }
  return -1;
}

void TGIFColorMap::ImportPalette(const std::vector<TRGBQuad>& palette) {
  Clear();
  int count = std::min(int(palette.size()), MaxColors);
  Reserve(count);
  for (int i = 0; i < count; ++i) {
    const TRGBQuad& entry = palette[std::size_t(i)];
    colors_.push_back({entry.rgbRed, entry.rgbGreen, entry.rgbBlue});
  }
}

void TGIFColorMap::ImportDIBColors(const std::uint8_t* table, int count) {
  Clear();
  count = std::clamp(count, 0, MaxColors);
  Reserve(count);
  for (int i = 0; i < count; ++i, table += 4) colors_.push_back({table[2], table[1], table[0]});
}

int TGIFColorMap::BitsPerPixel() const {
  if (colors_.empty()) return 0;
  int bits = 1;
  while ((1 << bits) < Count()) ++bits;
  return bits;
}

void TGIFColorMap::SaveToStream(TStream& stream) const {
  if (colors_.empty()) return;
  std::array<std::uint8_t, 3 * MaxColors> bytes{};  // zero fill pads the table
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    bytes[3 * i] = colors_[i].Red;
    bytes[3 * i + 1] = colors_[i].Green;
    bytes[3 * i + 2] = colors_[i].Blue;
  }
  stream.WriteBuffer(bytes.data(), 3 * (std::size_t(1) << BitsPerPixel()));
}
