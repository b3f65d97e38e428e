#include "codecs/png/PngScanlineFilter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "gfx/Errors.h"

namespace {

std::vector<std::uint8_t> RowBuffer(std::size_t length) {
  try {
    return std::vector<std::uint8_t>(length);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Not enough memory for the PNG row buffers.");
  }
}

}  // namespace

TPngScanlineFilter::TPngScanlineFilter(TPngFilterSet filters, std::size_t maxLength,
                                       std::size_t stride)
    : filters_(TPngFilterSet(filters & PngAllFilters)),
      stride_(std::max<std::size_t>(stride, 1)),
      raw_(RowBuffer(maxLength)),
      prior_(RowBuffer(maxLength)) {
  for (int type = 0; type < PngFilterTypeCount; ++type)
    if (filters_ == PngFilterBit(type)) onlyFilter_ = type;
  if (filters_ == 0) onlyFilter_ = ftNone;
  // A set of several types needs a buffer per candidate; a single type is
  // written straight to the output.
  if (onlyFilter_ < 0)
    for (int type = ftSub; type < PngFilterTypeCount; ++type)
      if (filters_ & PngFilterBit(type)) candidates_[std::size_t(type)] = RowBuffer(maxLength);
}

void TPngScanlineFilter::StartImage(std::size_t length) {
  length_ = std::min(length, raw_.size());
  std::fill(prior_.begin(), prior_.end(), std::uint8_t(0));
  above_ = prior_.data();
}

void TPngScanlineFilter::EncodeRow(std::uint8_t* out) {
  EncodeRowFrom(raw_.data(), out);
  // The unfiltered row becomes the row above the next one. The caller
  // rewrites every byte of the raw row, so swapping stands in for a copy
  // (the buffers move with the swap, so above_ stays on this row).
  raw_.swap(prior_);
}

void TPngScanlineFilter::EncodeRowFrom(const std::uint8_t* raw, std::uint8_t* out) {
  if (above_ == nullptr) above_ = prior_.data();
  if (onlyFilter_ >= 0) {
    out[0] = std::uint8_t(onlyFilter_);
    FilterRow(TPngFilterType(onlyFilter_), raw, above_, length_, stride_, out + 1);
  } else {
    for (int type = ftSub; type < PngFilterTypeCount; ++type)
      if (filters_ & PngFilterBit(type))
        FilterRow(TPngFilterType(type), raw, above_, length_, stride_,
                  candidates_[std::size_t(type)].data());
    const TPngFilterType chosen = ChooseFilter(raw);
    out[0] = std::uint8_t(chosen);
    const std::uint8_t* row = chosen == ftNone ? raw : candidates_[chosen].data();
    std::memcpy(out + 1, row, length_);
  }
  above_ = raw;
}

// Highest RepeatScore wins; equal scores keep the lower type, and a row on
// which every candidate scores 0 is written unfiltered.
TPngFilterType TPngScanlineFilter::ChooseFilter(const std::uint8_t* raw) {
  std::size_t bestScore = 0;
  TPngFilterType chosen = ftNone;
  for (int type = ftNone; type < PngFilterTypeCount; ++type) {
    if (!(filters_ & PngFilterBit(type))) continue;
    const std::uint8_t* row = type == ftNone ? raw : candidates_[std::size_t(type)].data();
    const std::size_t score = RepeatScore(row, length_);
    if (score > bestScore) {
      bestScore = score;
      chosen = TPngFilterType(type);
    }
  }
  return chosen;
}
