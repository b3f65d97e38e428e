// Colour table rules: capacity growth, overflow, look-up order, bit depth.

#include <gtest/gtest.h>

#include "codecs/gif/GifColorMap.h"
#include "codecs/gif/GifException.h"

namespace {
TGIFColor Color(int value) {
  return TGIFColor{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 4)};
}
}  // namespace

TEST(GifColorMap, CapacityGrowsTo16ThenMultiplesOf32) {
  struct Case {
    int count, capacity;
  };
  const Case cases[] = {{0, 0},   {1, 16},  {16, 16},   {17, 32},
                        {32, 32}, {33, 64}, {200, 224}, {256, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TGIFColorMap map;
    for (int i = 0; i < c.count; ++i) map.Add(Color(i));
    EXPECT_EQ(map.Capacity(), c.capacity);

    std::vector<TRGBQuad> palette(std::size_t(c.count));
    map.ImportPalette(palette);
    EXPECT_EQ(map.Count(), c.count);
    EXPECT_EQ(map.Capacity(), c.capacity);
  }
}

TEST(GifColorMap, The257thColourOverflows) {
  TGIFColorMap map;
  for (int i = 0; i < 256; ++i) map.Add(Color(i));
  try {
    map.Add(Color(1000));
    FAIL() << "expected GIFException";
  } catch (const GIFException& error) {
    EXPECT_STREQ(error.what(), "Color table overflow");
  }
  EXPECT_EQ(map.AddUnique(Color(5)), 5) << "an existing colour still resolves";
  EXPECT_THROW(map.AddUnique(Color(1000)), GIFException);
}

TEST(GifColorMap, IndexOfPrefersTheHighestEqualEntry) {
  TGIFColorMap map;
  map.Add({1, 2, 3});
  map.Add({4, 5, 6});
  map.Add({1, 2, 3});
  EXPECT_EQ(map.IndexOf({1, 2, 3}), 2);
  EXPECT_EQ(map.IndexOf({4, 5, 6}), 1);
  EXPECT_EQ(map.IndexOf({3, 2, 1}), -1);
  EXPECT_EQ(map.AddUnique({4, 5, 6}), 1);
  EXPECT_EQ(map.AddUnique({7, 8, 9}), 3);
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.Capacity(), 0);
}

TEST(GifColorMap, BitsPerPixelIsTheSmallestPowerOfTwoThatHoldsTheCount) {
  struct Case {
    int count, bits;
  };
  const Case cases[] = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 2},  {5, 3},   {8, 3},   {9, 4},
                        {16, 4}, {17, 5}, {33, 6}, {64, 6}, {65, 7}, {128, 7}, {129, 8}, {256, 8}};
  for (const Case& c : cases) {
    TGIFColorMap map;
    for (int i = 0; i < c.count; ++i) map.Add(Color(i));
    EXPECT_EQ(map.BitsPerPixel(), c.bits) << c.count << " colours";
  }
}

TEST(GifColorMap, ImportsKeepRedGreenBlueOrder) {
  TGIFColorMap map;
  map.ImportPalette({TRGBQuad{30, 20, 10, 99}});
  EXPECT_EQ(map[0], (TGIFColor{10, 20, 30}));

  const std::uint8_t table[] = {3, 2, 1, 0, 6, 5, 4, 0};  // blue, green, red, reserved
  map.ImportDIBColors(table, 2);
  ASSERT_EQ(map.Count(), 2);
  EXPECT_EQ(map[0], (TGIFColor{1, 2, 3}));
  EXPECT_EQ(map[1], (TGIFColor{4, 5, 6}));

  std::vector<TRGBQuad> large(300);
  map.ImportPalette(large);
  EXPECT_EQ(map.Count(), 256);
}
