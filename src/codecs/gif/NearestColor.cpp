#include "codecs/gif/NearestColor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int BoxSide = 8;
constexpr int Boxes = 32 * 32 * 32;

// Smallest and largest squared distance along one channel from `value` to
// the box edge range [low, low + BoxSide - 1].
void AxisDistances(int value, int low, int& nearest, int& farthest) {
  int high = low + BoxSide - 1;
  int below = value < low ? low - value : value > high ? value - high : 0;
  int far = std::max(std::abs(value - low), std::abs(value - high));
  nearest = below * below;
  farthest = far * far;
}
}  // namespace

TNearestColorSearch::TNearestColorSearch(const std::vector<TRGBQuad>& palette)
    : count_(int(std::min<std::size_t>(palette.size(), 256))) {
  for (int i = 0; i < count_; ++i) {
    red_.push_back(palette[std::size_t(i)].rgbRed);
    green_.push_back(palette[std::size_t(i)].rgbGreen);
    blue_.push_back(palette[std::size_t(i)].rgbBlue);
  }
  if (count_ > 0) {
    boxStart_.assign(Boxes, 0);
    boxCount_.assign(Boxes, NotBuilt);
  }
}

void TNearestColorSearch::BuildBox(int box) {
  const int lowRed = (box >> 10) * BoxSide;
  const int lowGreen = ((box >> 5) & 31) * BoxSide;
  const int lowBlue = (box & 31) * BoxSide;

  int nearest[256];
  int smallestFarthest = INT_MAX;
  for (int i = 0; i < count_; ++i) {
    int nr, fr, ng, fg, nb, fb;
    AxisDistances(red_[std::size_t(i)], lowRed, nr, fr);
    AxisDistances(green_[std::size_t(i)], lowGreen, ng, fg);
    AxisDistances(blue_[std::size_t(i)], lowBlue, nb, fb);
    nearest[i] = nr + ng + nb;
    smallestFarthest = std::min(smallestFarthest, fr + fg + fb);
  }

  boxStart_[std::size_t(box)] = std::uint32_t(candidates_.size());
  for (int i = 0; i < count_; ++i)
    if (nearest[i] <= smallestFarthest) candidates_.push_back(std::uint8_t(i));
  boxCount_[std::size_t(box)] = std::uint16_t(candidates_.size() - boxStart_[std::size_t(box)]);
}
