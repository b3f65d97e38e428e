#pragma once
// Colour tables of a GIF file: at most 256 RGB triplets.

#include <cstdint>
#include <vector>

#include "gfx/Types.h"

class TStream;

struct TGIFColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const TGIFColor&, const TGIFColor&) = default;
};

class TGIFColorMap {
 public:
  static constexpr int MaxColors = 256;

  virtual ~TGIFColorMap() = default;

  void Clear();
  // Appends and returns the new index; raises "Color table overflow" when full.
  int Add(TGIFColor color);
  // The index of an equal entry if there is one, otherwise Add.
  int AddUnique(TGIFColor color);
  // Exact match, -1 when absent. Unsorted tables are scanned from the last
  // entry down, so the highest matching index wins.
  int IndexOf(TGIFColor color) const;

  // Clear, then up to 256 entries of a palette (the reserved byte is dropped).
  void ImportPalette(const std::vector<TRGBQuad>& palette);
  // Clear, then up to 256 entries of a device-independent colour table, stored
  // as blue, green, red, reserved.
  void ImportDIBColors(const std::uint8_t* table, int count);

  int Count() const { return int(colors_.size()); }
  int Capacity() const { return capacity_; }
  const TGIFColor& operator[](int index) const { return colors_[std::size_t(index)]; }
  const std::vector<TGIFColor>& Colors() const { return colors_; }
  bool Optimized() const { return optimized_; }
  // 0 for an empty table, else the smallest n >= 1 with 2^n >= Count().
  int BitsPerPixel() const;

  // Every entry as red, green, blue, then (0, 0, 0) up to 2^BitsPerPixel
  // entries; nothing for an empty table.
  void SaveToStream(TStream& stream) const;

 private:
  void Reserve(int request);

  std::vector<TGIFColor> colors_;
  int capacity_ = 0;
  bool optimized_ = false;  // the sorted flag; only a usage sort would set it
};

class TGIFGlobalColorMap : public TGIFColorMap {};
class TGIFLocalColorMap : public TGIFColorMap {};
