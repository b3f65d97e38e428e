#pragma once
// TPngScanlineFilter: turns one unfiltered row after another into scanlines
// (filter-type byte + filtered row), keeping the row above for the next one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/png/PngFilters.h"

class TPngScanlineFilter {
 public:
  // Buffers for rows of up to `maxLength` bytes: the raw row, the row above
  // and one candidate row per filter type 1..4 in `filters`.
  TPngScanlineFilter(TPngFilterSet filters, std::size_t maxLength, std::size_t stride);

  // Starts an image (or an interlace pass) whose rows are `length` bytes,
  // with an all-zero row above the first.
  void StartImage(std::size_t length);
  std::size_t Length() const { return length_; }

  // The row the caller fills before each EncodeRow; all Length() bytes must
  // be written.
  std::uint8_t* RawRow() { return raw_.data(); }

  // Filters the raw row, chooses the type and writes the type byte followed
  // by the row of that type to `out` (Length() + 1 bytes).
  void EncodeRow(std::uint8_t* out);
  // The same for a row the caller holds (Length() bytes), which must stay
  // unchanged until the next row is encoded: it is the row above that one.
  // Spares the copy into RawRow() for rows that are already in memory.
  void EncodeRowFrom(const std::uint8_t* raw, std::uint8_t* out);

 private:
  TPngFilterType ChooseFilter(const std::uint8_t* raw);

  TPngFilterSet filters_;
  int onlyFilter_ = -1;  // the type when the set holds just one, else -1
  std::size_t stride_;
  std::size_t length_ = 0;
  std::vector<std::uint8_t> raw_;
  std::vector<std::uint8_t> prior_;
  const std::uint8_t* above_ = nullptr;  // the previous row (prior_ before the first)
  std::array<std::vector<std::uint8_t>, PngFilterTypeCount> candidates_;
};
