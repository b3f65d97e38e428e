#pragma once
// Exact nearest palette entry: smallest squared RGB distance, lowest index on
// ties. The colour space is cut into 32 x 32 x 32 boxes of 8 values a side;
// each box, the first time a colour falls into it, gets the list of entries
// that can be nearest to any colour inside it (those whose smallest distance
// to the box is not above the smallest largest distance of any entry).
// Only those entries are compared, in index order.

#include <cstdint>
#include <vector>

#include "gfx/Types.h"

class TNearestColorSearch {
 public:
  explicit TNearestColorSearch(const std::vector<TRGBQuad>& palette);

  // -1 for an empty palette.
  int Nearest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (count_ == 0) return -1;
    int box = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    if (boxCount_[std::size_t(box)] == NotBuilt) BuildBox(box);
    const std::uint8_t* candidate = candidates_.data() + boxStart_[std::size_t(box)];
    const std::uint8_t* end = candidate + boxCount_[std::size_t(box)];
    int best = *candidate;
    int bestDistance = Distance(best, red, green, blue);
    for (++candidate; candidate != end; ++candidate) {
      int distance = Distance(*candidate, red, green, blue);
      if (distance < bestDistance) {  // candidates ascend, so the lowest index wins ties
        best = *candidate;
        bestDistance = distance;
      }
    }
    return best;
  }

 private:
  static constexpr std::uint16_t NotBuilt = 0xFFFF;

  int Distance(int entry, int red, int green, int blue) const {
    int dr = red - red_[std::size_t(entry)];
    int dg = green - green_[std::size_t(entry)];
    int db = blue - blue_[std::size_t(entry)];
    return dr * dr + dg * dg + db * db;
  }
  void BuildBox(int box);

  int count_;
  std::vector<int> red_, green_, blue_;
  std::vector<std::uint32_t> boxStart_;
  std::vector<std::uint16_t> boxCount_;
  std::vector<std::uint8_t> candidates_;
};
