#include "codecs/gif/NearestColor.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int BoxSide = 8;
constexpr int Boxes = 32 * 32 * 32;
constexpr int LargeBoxSide = 16;
constexpr int LargeBoxes = 16 * 16 * 16;

// Appends to `out` those of `entries` (packed, ascending by index) that can
// be nearest to some colour of the box with corner `low` and edge `side`:
// those whose smallest squared distance to the box is not above the
// smallest largest one of any entry. Along each channel the distance to the
// box is to its nearer face (0 inside), the largest to its farther face;
// written without branches, so the loop runs on vectors.
void AppendCandidates(const std::uint32_t* entries, std::size_t count, const int low[3], int side,
                      std::vector<std::uint32_t>& out) {
  int nearest[256];
  int farthest[256];
  const int lowRed = low[0], lowGreen = low[1], lowBlue = low[2];
  const int highRed = lowRed + side - 1, highGreen = lowGreen + side - 1,
            highBlue = lowBlue + side - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const int red = int((entries[i] >> 16) & 0xFF);
    const int green = int((entries[i] >> 8) & 0xFF);
    const int blue = int(entries[i] & 0xFF);
    const int nearRed = std::max(lowRed - red, 0) + std::max(red - highRed, 0);
    const int nearGreen = std::max(lowGreen - green, 0) + std::max(green - highGreen, 0);
    const int nearBlue = std::max(lowBlue - blue, 0) + std::max(blue - highBlue, 0);
    const int farRed = std::max(red - lowRed, highRed - red);
    const int farGreen = std::max(green - lowGreen, highGreen - green);
    const int farBlue = std::max(blue - lowBlue, highBlue - blue);
    nearest[i] = nearRed * nearRed + nearGreen * nearGreen + nearBlue * nearBlue;
    farthest[i] = farRed * farRed + farGreen * farGreen + farBlue * farBlue;
  }
  int smallestFarthest = INT_MAX;
  for (std::size_t i = 0; i < count; ++i)
    smallestFarthest = std::min(smallestFarthest, farthest[i]);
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
    const std::size_t boxBytes = Boxes * sizeof(TBox), largeBoxBytes = LargeBoxes * sizeof(TBox);
    block_ = TZeroedBlock(boxBytes + largeBoxBytes + MaxMemoBoxes * 512 * sizeof(std::uint16_t));
    boxes_ = reinterpret_cast<TBox*>(block_.Data());
    largeBoxes_ = reinterpret_cast<TBox*>(block_.Data() + boxBytes);
    memo_ = reinterpret_cast<std::uint16_t*>(block_.Data() + boxBytes + largeBoxBytes);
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
  pool_.assign(candidates_.begin() + large.Start, candidates_.begin() + large.Start + large.Count);
  const int low[3] = {boxRed * BoxSide, boxGreen * BoxSide, boxBlue * BoxSide};
  box.Start = std::uint32_t(candidates_.size());
  AppendCandidates(pool_.data(), pool_.size(), low, BoxSide, candidates_);
  box.Count = std::uint32_t(candidates_.size() - box.Start);

  if (memoUsed_ < MaxMemoBoxes * 512) {
    box.Memo = std::uint32_t(memoUsed_ + 1);
    memoUsed_ += 512;
  }
}
