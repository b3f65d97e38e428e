// The five filter types on small rows, RepeatScore and the choice between
// the types of a filter set.

#include <gtest/gtest.h>

#include "codecs/png/PngFilters.h"
#include "codecs/png/PngScanlineFilter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PngFilters, EachTypeOnASmallRow) {
  // Two 3-byte pixels (stride 3) with wrap-around below zero and sums above 255.
  const Bytes raw = {10, 200, 255, 5, 100, 250};
  const Bytes prior = {20, 100, 255, 30, 40, 250};
  struct Case {
    TPngFilterType type;
    Bytes expected;
  };
  const Case cases[] = {
      {ftNone, {10, 200, 255, 5, 100, 250}},
      {ftSub, {10, 200, 255, 251, 156, 251}},
      {ftUp, {246, 100, 0, 231, 60, 0}},
      // (left + up) / 2 without overflow: 255 + 250 = 505 -> 252.
      {ftAverage, {0, 150, 128, 241, 236, 254}},
      // Predictors: no left column -> up; then Paeth(10, 30, 20) = 20,
      // Paeth(200, 40, 100) = 100, Paeth(255, 250, 255) = 250.
      {ftPaeth, {246, 100, 0, 241, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Bytes out(raw.size());
    FilterRow(c.type, raw.data(), prior.data(), raw.size(), 3, out.data());
    EXPECT_EQ(out, c.expected);
  }
}

TEST(PngFilters, PaethPredictorResolvesTiesLeftUpUpperLeft) {
  struct Case {
    int left, up, upperLeft, expected;
  };
  const Case cases[] = {
      {10, 10, 10, 10},     // all equal
      {8, 4, 0, 8},         // p = 12: left nearest
      {4, 8, 0, 8},         // p = 12: up nearest
      {5, 9, 7, 7},         // p = 7: upper-left nearest
      {3, 3, 6, 3},         // p = 0: left and up tie -> left
      {0, 3, 2, 0},         // p = 1: left and upper-left tie -> left
      {0, 3, 1, 3},         // p = 2: up and upper-left tie -> up
      {200, 250, 10, 250},  // p = 440, beyond a byte: up nearest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.up << "," << c.upperLeft);
    EXPECT_EQ(PaethPredictor(std::uint8_t(c.left), std::uint8_t(c.up), std::uint8_t(c.upperLeft)),
              c.expected);
  }
}

TEST(PngFilters, RepeatScoreCountsBytesEqualToOneOfTheTwoBefore) {
  struct Case {
    Bytes row;
    std::size_t expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{7, 7}, 0},           // shorter than 3
      {{7, 7, 7}, 1},        // only position 2
      {{1, 2, 1, 2, 3}, 2},  // k=2 (== k-2), k=3 (== k-2)
      {{1, 2, 3, 4, 5, 6}, 0},
      {{0, 0, 0, 0, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.row));
    EXPECT_EQ(RepeatScore(c.row.data(), c.row.size()), c.expected);
  }
}

// Encodes `rows` (each `length` bytes, stride 3) and returns each scanline.
std::vector<Bytes> Encode(TPngFilterSet filters, const std::vector<Bytes>& rows,
                          std::size_t stride = 3) {
  const std::size_t length = rows.front().size();
  TPngScanlineFilter filter(filters, length, stride);
  filter.StartImage(length);
  std::vector<Bytes> scanlines;
  for (const Bytes& row : rows) {
    std::copy(row.begin(), row.end(), filter.RawRow());
    Bytes out(length + 1);
    filter.EncodeRow(out.data());
    scanlines.push_back(out);
  }
  return scanlines;
}

TEST(PngScanlineFilter, ChoosesByRepeatScore) {
  struct Case {
    const char* name;
    TPngFilterSet filters;
    std::vector<Bytes> rows;
    std::vector<int> types;
  };
  const Case cases[] = {
      {"empty set: None", 0, {{1, 2, 3, 4}}, {0}},
      {"None alone", PngFilterBit(ftNone), {{1, 1, 1, 1}}, {0}},
      {"one type is used without scoring",
       PngFilterBit(ftPaeth),
       {{1, 2, 3, 4}, {9, 8, 7, 6}},
       {4, 4}},
      // Sub gives 1,2,3,4,6,10; Up on the first row equals the raw row;
      // neither scores, so None is written though it is not in the set.
      {"no candidate scores: None",
       TPngFilterSet(PngFilterBit(ftSub) | PngFilterBit(ftUp)),
       {{1, 2, 3, 5, 8, 13}},
       {0}},
      // Row 1: None scores 0, Sub (5,6,7,0,0,0) 3, Up (5,6,7,8,9,10) 0.
      {"best score wins",
       TPngFilterSet(PngFilterBit(ftSub) | PngFilterBit(ftUp)),
       {{5, 6, 7, 5, 6, 7}},
       {1}},
      // A flat first row: None and Up (equal to the raw row) score 4.
      {"tie keeps the lower type", PngAllFilters, {{9, 9, 9, 9, 9, 9}}, {0}},
      // Second row equal to the first: Up gives zeros (score 4), as does
      // Paeth; Sub of 1,2,3,1,2,3 gives 1,2,3,0,0,0 (score 3): Up wins.
      {"Up beats Paeth on a tie", PngAllFilters, {{1, 2, 3, 1, 2, 3}, {1, 2, 3, 1, 2, 3}}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Bytes> scanlines = Encode(c.filters, c.rows);
    ASSERT_EQ(scanlines.size(), c.types.size());
    for (std::size_t i = 0; i < scanlines.size(); ++i)
      EXPECT_EQ(scanlines[i][0], c.types[i]) << "row " << i;
  }
}

TEST(PngScanlineFilter, FirstRowSeesAnAllZeroRowAboveAndEachRowTheUnfilteredOneBefore) {
  const std::vector<Bytes> rows = {{10, 20, 30, 40}, {15, 15, 15, 15}, {0, 1, 2, 3}};
  const std::vector<Bytes> up = Encode(PngFilterBit(ftUp), rows, 1);
  EXPECT_EQ(up[0], (Bytes{2, 10, 20, 30, 40}));
  EXPECT_EQ(up[1], (Bytes{2, 5, 251, 241, 231}));
  EXPECT_EQ(up[2], (Bytes{2, 241, 242, 243, 244}));
}

TEST(PngScanlineFilter, OnePixelWideTruecolourScoresOnlyPositionTwo) {
  // First row 1,2,3: no candidate repeats, None. Second row 2,3,4: Up and
  // Paeth give 1,1,1 (position 2 repeats), Average 2,2,3 does not: Up.
  const std::vector<Bytes> scanlines = Encode(PngAllFilters, {{1, 2, 3}, {2, 3, 4}});
  EXPECT_EQ(scanlines[0], (Bytes{0, 1, 2, 3}));
  EXPECT_EQ(scanlines[1], (Bytes{2, 1, 1, 1}));
}

TEST(PngScanlineFilter, NewPassStartsAgainstZeros) {
  TPngScanlineFilter filter(PngFilterBit(ftUp), 4, 1);
  filter.StartImage(4);
  std::fill_n(filter.RawRow(), 4, std::uint8_t(9));
  Bytes out(5);
  filter.EncodeRow(out.data());
  filter.StartImage(2);
  std::fill_n(filter.RawRow(), 2, std::uint8_t(9));
  Bytes second(3);
  filter.EncodeRow(second.data());
  EXPECT_EQ(second, (Bytes{2, 9, 9}));
}

}  // namespace
