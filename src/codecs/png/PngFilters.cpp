#include "codecs/png/PngFilters.h"

#include <cstdlib>
#include <cstring>

namespace {

// `out` never overlaps `raw` (restrict lets the loop run on whole vectors).
void FilterSub(const std::uint8_t* __restrict raw, std::size_t length, std::size_t stride,
               std::uint8_t* __restrict out) {
  const std::size_t head = stride < length ? stride : length;
  std::memcpy(out, raw, head);
  for (std::size_t i = head; i < length; ++i) out[i] = std::uint8_t(raw[i] - raw[i - stride]);
}

void FilterUp(const std::uint8_t* raw, const std::uint8_t* prior, std::size_t length,
              std::uint8_t* out) {
  for (std::size_t i = 0; i < length; ++i) out[i] = std::uint8_t(raw[i] - prior[i]);
}

void FilterAverage(const std::uint8_t* raw, const std::uint8_t* prior, std::size_t length,
                   std::size_t stride, std::uint8_t* out) {
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned left = i >= stride ? raw[i - stride] : 0;
    out[i] = std::uint8_t(raw[i] - ((left + prior[i]) >> 1));
  }
}

void FilterPaeth(const std::uint8_t* raw, const std::uint8_t* prior, std::size_t length,
                 std::size_t stride, std::uint8_t* out) {
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t left = i >= stride ? raw[i - stride] : 0;
    const std::uint8_t upperLeft = i >= stride ? prior[i - stride] : 0;
    out[i] = std::uint8_t(raw[i] - PaethPredictor(left, prior[i], upperLeft));
  }
}

}  // namespace

std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t up, std::uint8_t upperLeft) {
  const int estimate = int(left) + int(up) - int(upperLeft);
  const int toLeft = std::abs(estimate - int(left));
  const int toUp = std::abs(estimate - int(up));
  const int toUpperLeft = std::abs(estimate - int(upperLeft));
  if (toLeft <= toUp && toLeft <= toUpperLeft) return left;
  if (toUp <= toUpperLeft) return up;
  return upperLeft;
}

void FilterRow(TPngFilterType type, const std::uint8_t* raw, const std::uint8_t* prior,
               std::size_t length, std::size_t stride, std::uint8_t* out) {
  switch (type) {
    case ftSub:
      FilterSub(raw, length, stride, out);
      return;
    case ftUp:
      FilterUp(raw, prior, length, out);
      return;
    case ftAverage:
      FilterAverage(raw, prior, length, stride, out);
      return;
    case ftPaeth:
      FilterPaeth(raw, prior, length, stride, out);
      return;
    case ftNone:
      break;
  }
  if (length > 0) std::memcpy(out, raw, length);
}

std::size_t RepeatScore(const std::uint8_t* row, std::size_t length) {
  std::size_t score = 0;
  for (std::size_t k = 2; k < length; ++k)
    if (row[k] == row[k - 1] || row[k] == row[k - 2]) ++score;
  return score;
}
