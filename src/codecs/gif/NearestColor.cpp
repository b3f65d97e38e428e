#include "codecs/gif/NearestColor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int BoxSide = 8;
constexpr int Boxes = 32 * 32 * 32;
constexpr int LargeBoxSide = 16;
constexpr int LargeBoxes = 16 * 16 * 16;

// Smallest and largest squared distance along one channel from `value` to
// the values low .. low + side - 1.
void AddAxisDistances(int value, int low, int side, int& nearest, int& farthest) {
  int high = low + side - 1;
  int below = value < low ? low - value : value > high ? value - high : 0;
  int far = std::max(std::abs(value - low), std::abs(value - high));
  nearest += below * below;
  farthest += far * far;
}

// Appends to `out` those of `entries` (packed, ascending by index) that can
// be nearest to some colour of the box with corner `low` and edge `side`.
void AppendCandidates(const std::uint32_t* entries, std::size_t count, const int low[3], int side,
                      std::vector<std::uint32_t>& out) {
  int nearest[256];
  int smallestFarthest = INT_MAX;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t entry = entries[i];
    int near = 0, far = 0;
    AddAxisDistances(int((entry >> 16) & 0xFF), low[0], side, near, far);
    AddAxisDistances(int((entry >> 8) & 0xFF), low[1], side, near, far);
    AddAxisDistances(int(entry & 0xFF), low[2], side, near, far);
    nearest[i] = near;
    smallestFarthest = std::min(smallestFarthest, far);
  }
  for (std::size_t i = 0; i < count; ++i)
    if (nearest[i] <= smallestFarthest) out.push_back(entries[i]);
}
}  // namespace

TNearestColorSearch::TNearestColorSearch(const std::vector<TRGBQuad>& palette) {
  const std::size_t count = std::min<std::size_t>(palette.size(), 256);
  for (std::size_t i = 0; i < count; ++i)
    entries_.push_back((std::uint32_t(i) << 24) | (std::uint32_t(palette[i].rgbRed) << 16) |
                       (std::uint32_t(palette[i].rgbGreen) << 8) | palette[i].rgbBlue);
  if (count > 0) {
    boxes_.resize(Boxes);
    largeBoxes_.resize(LargeBoxes);
    memo_.reserve(MaxMemoBoxes * 512);  // address space only; pages come with use
  }
}

void TNearestColorSearch::BuildBox(TBox& box, int boxRed, int boxGreen, int boxBlue) {
  TBox& large =
      largeBoxes_[std::size_t(((boxRed >> 1) << 8) | ((boxGreen >> 1) << 4) | (boxBlue >> 1))];
  if (large.Count == 0) {
    const int low[3] = {(boxRed >> 1) * LargeBoxSide, (boxGreen >> 1) * LargeBoxSide,
                        (boxBlue >> 1) * LargeBoxSide};
    large.Start = std::uint32_t(candidates_.size());
    AppendCandidates(entries_.data(), entries_.size(), low, LargeBoxSide, candidates_);
    large.Count = std::uint32_t(candidates_.size() - large.Start);
  }

  // Copied out first: appending may move the candidate storage.
  std::vector<std::uint32_t> pool(candidates_.begin() + large.Start,
                                  candidates_.begin() + large.Start + large.Count);
  const int low[3] = {boxRed * BoxSide, boxGreen * BoxSide, boxBlue * BoxSide};
  box.Start = std::uint32_t(candidates_.size());
  AppendCandidates(pool.data(), pool.size(), low, BoxSide, candidates_);
  box.Count = std::uint32_t(candidates_.size() - box.Start);

  if (memo_.size() < MaxMemoBoxes * 512) {
    box.Memo = std::uint32_t(memo_.size());
    memo_.resize(memo_.size() + 512, 0);
  }
}
