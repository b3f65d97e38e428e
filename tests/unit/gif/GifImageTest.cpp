// Assign: every import path of a bitmap into the image model, and its errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "GifTestSupport.h"
#include "codecs/gif/GifImage.h"

using namespace gif_test;

namespace {

class GifImage : public ::testing::Test {
 protected:
  void SetUp() override { SetForcedColorReduction(rmOctreeWithSystemColors); }
  void TearDown() override { SetForcedColorReduction(rmNoReduction); }
};

// Asymmetric colours, so flips and channel swaps show.
TColor Pattern(int x, int y) { return RGB(std::uint8_t(40 * x + 1), std::uint8_t(30 * y + 2), 99); }

TEST_F(GifImage, RegionBecomesOneFrameAtTheOrigin) {
  // A region at the display's format, as the program grabs it.
  TBitmap region = MakeBitmap(2, 2, TPixelFormat::pfDevice, Pattern);
  ASSERT_EQ(region.HandleType(), TBitmapHandleType::bmDDB);
  TGIFImage image;
  image.Assign(region);

  ASSERT_EQ(image.Images().Count(), 1);
  const TGIFSubImage& frame = image.Images()[0];
  EXPECT_EQ(frame.Left(), 0);
  EXPECT_EQ(frame.Top(), 0);
  EXPECT_EQ(frame.Width(), 2);
  EXPECT_EQ(frame.Height(), 2);
  EXPECT_EQ(image.Header().Descriptor().ScreenWidth, 2);
  EXPECT_EQ(image.Header().Descriptor().ScreenHeight, 2);
  EXPECT_EQ(image.Header().ColorMap().Count(), 0);
  EXPECT_EQ(frame.Extensions().Count(), 0);
  ASSERT_EQ(frame.ColorMap().Count(), 256);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      const TGIFColor& entry = frame.ColorMap()[frame.Data()[std::size_t(2 * y + x)]];
      EXPECT_EQ(RGB(entry.Red, entry.Green, entry.Blue), Pattern(x, y));
    }
  EXPECT_EQ(region.PixelFormat(), TPixelFormat::pf24bit) << "the region is converted in place";
  EXPECT_EQ(region.HandleType(), TBitmapHandleType::bmDIB);
  EXPECT_EQ(region.Pixel(1, 0), Pattern(1, 0));
}

TEST_F(GifImage, ASecondAssignStartsFromScratch) {
  TGIFImage image;
  TBitmap first = MakeBitmap(7, 5, TPixelFormat::pf32bit, Pattern);
  image.Assign(first);
  TBitmap second = MakeBitmap(3, 2, TPixelFormat::pf32bit, Pattern);
  image.Assign(second);
  ASSERT_EQ(image.Images().Count(), 1);
  EXPECT_EQ(image.Images()[0].Width(), 3);
  EXPECT_EQ(image.Header().Descriptor().ScreenWidth, 3);
  EXPECT_EQ(image.Header().Descriptor().ScreenHeight, 2);
  EXPECT_EQ(image.Images()[0].Data().size(), 6u);
}

TEST_F(GifImage, IndexedSourcesAreTakenOverUnchanged) {
  struct Case {
    TPixelFormat format;
    int colors;
  };
  // Odd widths catch nibble and bit order at the row end.
  const Case cases[] = {
      {TPixelFormat::pf8bit, 200}, {TPixelFormat::pf4bit, 16}, {TPixelFormat::pf1bit, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colors);
    const int width = 13, height = 3;
    TBitmap source(width, height, c.format);
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < c.colors; ++i)
      palette.push_back(TRGBQuad{std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(255 - i), 0});
    source.SetPalette(palette);
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        int index = (x * 7 + y * 3) % c.colors;
        source.SetPixel(x, y, ColorOf(palette[std::size_t(index)]));
        expected.push_back(std::uint8_t(index));
      }

    TGIFImage image;
    image.Assign(source);
    EXPECT_EQ(source.PixelFormat(), c.format) << "no reduction, no conversion";
    const TGIFSubImage& frame = image.Images()[0];
    ASSERT_EQ(frame.ColorMap().Count(), c.colors);
    EXPECT_EQ(frame.ColorMap()[1], (TGIFColor{254, 2, 1}));
    EXPECT_EQ(FrameIndices(frame), expected);
  }
}

TEST_F(GifImage, NoReductionBuildsTheTableInOrderOfFirstAppearance) {
  GIFDefaultSettings().ReductionMethod = rmNoReduction;
  TGIFImage image;
  GIFDefaultSettings().ReductionMethod = rmWebCube216;
  EXPECT_EQ(image.ReductionMethod, rmNoReduction);

  // Ten colours cycling, more than the ring's eight slots.
  TBitmap source = MakeBitmap(23, 4, TPixelFormat::pf32bit,
                              [](int x, int y) { return RGB(std::uint8_t((x + y) % 10), 7, 8); });
  image.Assign(source);
  const TGIFSubImage& frame = image.Images()[0];
  ASSERT_EQ(frame.ColorMap().Count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame.ColorMap()[i], (TGIFColor{std::uint8_t(i), 7, 8}));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 23; ++x) ASSERT_EQ(frame.Data()[std::size_t(23 * y + x)], (x + y) % 10);
  EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf32bit);
}

TEST_F(GifImage, The257thColourWithoutReductionLeavesTheImageEmpty) {
  TGIFImage image;
  image.ReductionMethod = rmNoReduction;
  TBitmap source = MakeBitmap(257, 1, TPixelFormat::pf32bit, [](int x, int) {
    return RGB(std::uint8_t(x), std::uint8_t(x >> 8), 0);
  });
  try {
    image.Assign(source);
    FAIL() << "expected GIFException";
  } catch (const GIFException& error) {
    EXPECT_STREQ(error.what(), "Color table overflow");
  }
  EXPECT_EQ(image.Images().Count(), 0);
  EXPECT_THROW(SaveToBytes(image), GIFException);
}

TEST_F(GifImage, FramesBeyond65535PixelsRaiseInsteadOfWrapping) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide" : "tall");
    TBitmap source(wide ? 65536 : 2, wide ? 2 : 65536, TPixelFormat::pf32bit);
    TGIFImage image;
    try {
      image.Assign(source);
      FAIL() << "expected GIFException";
    } catch (const GIFException& error) {
      EXPECT_NE(std::string(error.what()).find("65535"), std::string::npos) << error.what();
    }
    EXPECT_EQ(image.Images().Count(), 0);
    EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf32bit) << "raised before any reduction";
  }
  TBitmap largest(65535, 1, TPixelFormat::pf32bit);
  TGIFImage image;
  image.Assign(largest);
  EXPECT_EQ(image.Header().Descriptor().ScreenWidth, 65535);
  EXPECT_THROW(image.Images()[0].SetLeft(1), GIFException) << "the right edge would pass 65535";
  EXPECT_EQ(image.Images()[0].Left(), 0);
}

TEST_F(GifImage, AFrameOutgrowingAnExistingScreenWarns) {
  TBitmap source = MakeBitmap(4, 3, TPixelFormat::pf32bit, Pattern);
  TGIFImage image;
  std::vector<std::string> warnings;
  image.OnWarning = [&](const std::string& message) { warnings.push_back(message); };
  image.Assign(source);
  EXPECT_TRUE(warnings.empty()) << "a cleared screen simply takes the size";

  image.Images()[0].SetLeft(2);
  EXPECT_EQ(image.Header().Descriptor().ScreenWidth, 6);
  EXPECT_EQ(warnings, (std::vector<std::string>{"Image width too small for contained frames",
                                                "Image exceeds Logical Screen size"}));
}

TEST_F(GifImage, AReducerWithoutResultLeavesZeroIndicesAndNoTable) {
  SetForcedColorReduction(rmNoReduction);
  TGIFImage image;
  image.ReductionMethod = TColorReduction(10);  // outside the table: empty result
  TBitmap source = MakeBitmap(3, 2, TPixelFormat::pf32bit, Pattern);
  image.Assign(source);
  const TGIFSubImage& frame = image.Images()[0];
  EXPECT_EQ(frame.ColorMap().Count(), 0);
  EXPECT_EQ(FrameIndices(frame), std::vector<std::uint8_t>(6, 0));
  std::vector<std::uint8_t> bytes = SaveToBytes(image);
  EXPECT_EQ(bytes[22], 0x00) << "no local table";
  EXPECT_EQ(bytes[23], 2) << "minimum code size of a one-colour image";
}

TEST_F(GifImage, AFrameResizedAfterItsImportIsNotWrittenPastItsIndices) {
  TBitmap region = MakeBitmap(3, 2, TPixelFormat::pf32bit, Pattern);
  TGIFImage image;
  image.Assign(region);
  image.Images()[0].SetWidth(40);
  EXPECT_THROW(SaveToBytes(image), GIFException);
}

TEST_F(GifImage, ALargeFrameIsCompressedDuringItsImportToTheLiteralBytes) {
  // Large enough for the compression to follow the lookup on a second thread.
  std::mt19937 random(31);
  TBitmap region = RandomBitmap(random, 400, 300, 5000, 12);
  TGIFImage image;
  image.Assign(region);
  const TGIFSubImage& frame = image.Images()[0];
  ASSERT_EQ(frame.ColorMap().Count(), 256);

  // Header, screen descriptor, image descriptor and table come first.
  const std::size_t dataStart = 6 + 7 + 10 + 3 * 256;
  const std::vector<std::uint8_t> literal = ReferenceLzw(FrameIndices(frame), 8);
  const std::vector<std::uint8_t> first = SaveToBytes(image);
  ASSERT_EQ(first.size(), dataStart + literal.size() + 1);
  EXPECT_TRUE(std::equal(first.begin() + dataStart, first.end() - 1, literal.begin()));
  EXPECT_EQ(first.back(), 0x3B);
  EXPECT_EQ(SaveToBytes(image), first) << "a second save compresses afresh to the same bytes";

  // A frame whose table changed after the import is compressed as it is now.
  image.Images()[0].ColorMap().Clear();
  EXPECT_THROW(SaveToBytes(image), GIFException) << "indices beyond a one-colour table";
}

}  // namespace
