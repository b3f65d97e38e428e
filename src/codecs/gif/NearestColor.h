#pragma once
// Exact nearest palette entry: smallest squared RGB distance, lowest index on
// ties. The colour space is cut into 32 x 32 x 32 boxes of 8 values a side;
// each box, the first time a colour falls into it, gets the list of entries
// that can be nearest to any colour inside it (those whose smallest distance
// to the box is not above the smallest largest distance of any entry). The
// lists are drawn from those of 16-value boxes, which hold every entry that
// can be nearest in any of their eight smaller boxes.
// Only those entries are compared, in index order, and the answer is
// remembered per colour for the boxes met first (a bounded number, so a
// picture of noise cannot make the memo grow past a few megabytes).

#include <cstdint>
#include <vector>

#include "gfx/ZeroedBlock.h"
#include "gfx/Types.h"

class TNearestColorSearch {
 public:
  explicit TNearestColorSearch(const std::vector<TRGBQuad>& palette);

  // -1 for an empty palette.
  int Nearest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (entries_.empty()) return -1;
    TBox& box = boxes_[std::size_t(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3))];
    if (box.Count == 0) BuildBox(box, red >> 3, green >> 3, blue >> 3);
    if (box.Memo == 0) return Search(box, red, green, blue);
    std::uint16_t& answer =
        memo_[box.Memo - 1 + std::size_t(((red & 7) << 6) | ((green & 7) << 3) | (blue & 7))];
    if (answer == 0) answer = std::uint16_t(Search(box, red, green, blue) + 1);
    return answer - 1;
  }

 private:
  static constexpr std::size_t MaxMemoBoxes = 4096;  // 4 MiB of memo at most

  // All zero: not built yet.
  struct TBox {
    std::uint32_t Start;
    std::uint32_t Count;  // 0: not built yet (a built box has a candidate)
    std::uint32_t Memo;   // 1 + the offset of the box's 512 answers in memo_, 0: none
  };

  int Search(const TBox& box, int red, int green, int blue) const {
    const std::uint32_t* candidate = candidates_.data() + box.Start;
    const std::uint32_t* end = candidate + box.Count;
    std::uint32_t best = *candidate;
    int bestDistance = Distance(best, red, green, blue);
    for (++candidate; candidate != end; ++candidate) {
      int distance = Distance(*candidate, red, green, blue);
      // Candidates ascend by index, so the lowest index wins ties.
      if (distance < bestDistance) {
        best = *candidate;
        bestDistance = distance;
      }
    }
    return int(best >> 24);
  }

  // An entry packed as (index << 24) | (red << 16) | (green << 8) | blue.
  static int Distance(std::uint32_t entry, int red, int green, int blue) {
    int dr = red - int((entry >> 16) & 0xFF);
    int dg = green - int((entry >> 8) & 0xFF);
    int db = blue - int(entry & 0xFF);
    return dr * dr + dg * dg + db * db;
  }
  void BuildBox(TBox& box, int boxRed, int boxGreen, int boxBlue);

  std::vector<std::uint32_t> entries_;
  // The boxes and the memo in one zeroed block, which zero makes empty:
  // pages come with use (the system zeroes them), so they cost what the
  // picture's colours need.
  TZeroedBlock block_;
  TBox* boxes_ = nullptr;
  TBox* largeBoxes_ = nullptr;  // 16 x 16 x 16 boxes of 16 values a side
  std::vector<std::uint32_t> candidates_;
  std::vector<std::uint32_t> pool_;  // a large box's candidates while a small box is built
  // Index + 1 per colour, 0: not known yet; boxes take 512 answers each in
  // the order they are built, up to MaxMemoBoxes.
  std::uint16_t* memo_ = nullptr;
  std::size_t memoUsed_ = 0;
};
