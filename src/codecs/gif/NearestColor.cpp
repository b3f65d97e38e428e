#include "codecs/gif/NearestColor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int BoxSide = 8;
constexpr int Boxes = 32 * 32 * 32;

// Smallest and largest squared distance along one channel from `value` to
// the values low .. low + BoxSide - 1.
void AxisDistances(int value, int low, int& nearest, int& farthest) {
  int high = low + BoxSide - 1;
  int below = value < low ? low - value : value > high ? value - high : 0;
  int far = std::max(std::abs(value - low), std::abs(value - high));
  nearest += below * below;
  farthest += far * far;
}
}  // namespace

TNearestColorSearch::TNearestColorSearch(const std::vector<TRGBQuad>& palette) {
  const std::size_t count = std::min<std::size_t>(palette.size(), 256);
  for (std::size_t i = 0; i < count; ++i)
    entries_.push_back((std::uint32_t(i) << 24) | (std::uint32_t(palette[i].rgbRed) << 16) |
                       (std::uint32_t(palette[i].rgbGreen) << 8) | palette[i].rgbBlue);
  if (count > 0) boxes_.resize(Boxes);
}

void TNearestColorSearch::BuildBox(TBox& box, int boxRed, int boxGreen, int boxBlue) {
  int nearest[256];
  int smallestFarthest = INT_MAX;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::uint32_t entry = entries_[i];
    int near = 0, far = 0;
    AxisDistances(int((entry >> 16) & 0xFF), boxRed * BoxSide, near, far);
    AxisDistances(int((entry >> 8) & 0xFF), boxGreen * BoxSide, near, far);
    AxisDistances(int(entry & 0xFF), boxBlue * BoxSide, near, far);
    nearest[i] = near;
    smallestFarthest = std::min(smallestFarthest, far);
  }

  box.Start = std::uint32_t(candidates_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (nearest[i] <= smallestFarthest) candidates_.push_back(entries_[i]);
  box.Count = std::uint32_t(candidates_.size() - box.Start);

  if (memo_.size() < MaxMemoBoxes * 512) {
    box.Memo = std::uint32_t(memo_.size());
    memo_.resize(memo_.size() + 512, 0);
  }
}
