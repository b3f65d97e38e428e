// The octree quantizer: leaves, reductions from the deepest level, read-out
// order, runs, and sums that do not overflow.

#include <gtest/gtest.h>

#include <random>

#include "codecs/gif/OctreeQuantizer.h"

namespace {
TRGBQuad Rgb(int red, int green, int blue) {
  return TRGBQuad{std::uint8_t(blue), std::uint8_t(green), std::uint8_t(red), 0};
}
}  // namespace

TEST(OctreeQuantizer, ReadsLeavesOutInChildIndexOrder) {
  TColorQuantizer quantizer(236, 8);
  quantizer.AddColor(255, 255, 255);
  quantizer.AddColor(0, 0, 255);  // child 1 at every level
  quantizer.AddColor(255, 0, 0);  // child 4
  quantizer.AddColor(0, 0, 0);
  quantizer.AddColor(255, 255, 255);
  EXPECT_EQ(quantizer.LeafCount(), 4);
  EXPECT_EQ(quantizer.Colors(), (std::vector<TRGBQuad>{Rgb(0, 0, 0), Rgb(0, 0, 255), Rgb(255, 0, 0),
                                                       Rgb(255, 255, 255)}));
}

TEST(OctreeQuantizer, ReducesTheNewestNodeOfTheDeepestLevelFirst) {
  // Black and (0, 0, 3) part at level 6; white parts at the root. With two
  // colours allowed, white's chain and the level-7 nodes (one child each)
  // are reduced without effect, then the level-6 node merges black and
  // (0, 0, 3) into one leaf whose blue average truncates to 1.
  TColorQuantizer quantizer(2, 8);
  quantizer.AddColor(0, 0, 0);
  quantizer.AddColor(0, 0, 3);
  quantizer.AddColor(255, 255, 255);
  EXPECT_EQ(quantizer.LeafCount(), 2);
  EXPECT_EQ(quantizer.Colors(), (std::vector<TRGBQuad>{Rgb(0, 0, 1), Rgb(255, 255, 255)}));
  quantizer.AddColor(0, 0, 2);  // falls into the merged leaf
  EXPECT_EQ(quantizer.Colors(), (std::vector<TRGBQuad>{Rgb(0, 0, 1), Rgb(255, 255, 255)}));
}

TEST(OctreeQuantizer, RunsGiveTheSameTreeAsSinglePixels) {
  for (int maxColors : {2, 16, 236}) {
    SCOPED_TRACE(maxColors);
    std::mt19937 random(static_cast<unsigned>(maxColors));
    TColorQuantizer byPixel(maxColors, 8), byRun(maxColors, 8);
    for (int run = 0; run < 3000; ++run) {
      auto red = std::uint8_t(random()), green = std::uint8_t(random()),
           blue = std::uint8_t(random());
      int length = 1 + int(random() % 5);
      for (int i = 0; i < length; ++i) byPixel.AddColor(red, green, blue);
      byRun.AddColors(red, green, blue, length);
    }
    EXPECT_EQ(byRun.LeafCount(), byPixel.LeafCount());
    EXPECT_EQ(byRun.Colors(), byPixel.Colors());
  }
}

TEST(OctreeQuantizer, HugeOneColourAreasKeepTheirExactAverage) {
  // 9 million white pixels sum to more than 2^31 per channel.
  TColorQuantizer quantizer(236, 8);
  quantizer.AddColors(255, 254, 253, 9'000'000);
  quantizer.AddColors(250, 250, 250, 9'000'000);
  EXPECT_EQ(quantizer.Colors(), (std::vector<TRGBQuad>{Rgb(250, 250, 250), Rgb(255, 254, 253)}));

  TColorQuantizer merging(1, 8);
  merging.AddColors(255, 255, 255, 9'000'000);
  merging.AddColors(253, 253, 253, 9'000'000);  // merged with white: average 254
  EXPECT_EQ(merging.Colors(), (std::vector<TRGBQuad>{Rgb(254, 254, 254)}));
}
