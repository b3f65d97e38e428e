// The file as a whole: header, descriptor, colour tables, version, trailer.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GifTestSupport.h"
#include "codecs/gif/GifImage.h"
#include "gfx/Errors.h"

using namespace gif_test;

namespace {

// An 8-bit bitmap with a palette of `colors` greys and pixel (x, y) = index(x, y).
TBitmap IndexedBitmap(int width, int height, int colors,
                      const std::function<int(int x, int y)>& index) {
  TBitmap bitmap(width, height, TPixelFormat::pf8bit);
  std::vector<TRGBQuad> palette;
  for (int i = 0; i < colors; ++i)
    palette.push_back(TRGBQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0});
  bitmap.SetPalette(palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = std::uint8_t(index(x, y));
  return bitmap;
}

// An extension block that writes a marker; any extension makes the file 89a.
class TTestExtension : public TGIFExtension {
 public:
  using TGIFExtension::TGIFExtension;
  void SaveToStream(TStream& stream) override { stream.WriteBuffer("\x21\xFE\x01X\x00", 5); }
};

}  // namespace

TEST(GifStream, TwoByTwoRegionIsWrittenByteForByte) {
  TBitmap bitmap = IndexedBitmap(2, 2, 256, [](int, int) { return 0; });
  TGIFImage image;
  image.Assign(bitmap);
  std::vector<std::uint8_t> bytes = SaveToBytes(image);

  std::vector<std::uint8_t> expected = {'G',  'I', 'F', '8', '7', 'a', 2, 0, 2, 0,
                                        0x77, 0,   0,  // logical screen
                                        0x2C, 0,   0,   0,   0,   2,   0, 2, 0, 0x87};
  for (int i = 0; i < 256; ++i) {
    expected.push_back(std::uint8_t(i / 2));  // red
    expected.push_back(std::uint8_t(255 - i));
    expected.push_back(std::uint8_t(i));
  }
  expected.insert(expected.end(), {0x08, 0x06, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00, 0x3B});
  EXPECT_EQ(bytes, expected);
}

TEST(GifStream, ColourTablesArePaddedToAPowerOfTwo) {
  struct Case {
    int colors;
    int tableEntries;
    std::uint8_t screenFlags, frameFlags, codeSize;
  };
  const Case cases[] = {
      {2, 2, 0x00, 0x80, 2},  // 1 bit per pixel, minimum code size raised to 2
      {3, 4, 0x11, 0x81, 2},  // the fourth entry is (0, 0, 0)
      {5, 8, 0x22, 0x82, 3}, {17, 32, 0x44, 0x84, 5}, {129, 256, 0x77, 0x87, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colors);
    auto index = [&](int x, int y) { return (x + y) % c.colors; };
    TBitmap bitmap = IndexedBitmap(3, 2, c.colors, index);
    TGIFImage image;
    image.Assign(bitmap);
    std::vector<std::uint8_t> bytes = SaveToBytes(image);
    EXPECT_EQ(bytes[10], c.screenFlags);
    EXPECT_EQ(bytes[22], c.frameFlags);
    std::size_t tableEnd = 23 + 3 * std::size_t(c.tableEntries);
    ASSERT_GT(bytes.size(), tableEnd);
    for (int i = c.colors; i < c.tableEntries; ++i) {
      EXPECT_EQ(bytes[23 + 3 * std::size_t(i)], 0);
      EXPECT_EQ(bytes[24 + 3 * std::size_t(i)], 0);
      EXPECT_EQ(bytes[25 + 3 * std::size_t(i)], 0);
    }
    EXPECT_EQ(bytes[tableEnd], c.codeSize);
    std::size_t offset = tableEnd + 1;
    TDecodedLzw decoded = DecodeLzw(JoinSubBlocks(bytes, offset), c.codeSize);
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) expected.push_back(std::uint8_t(index(x, y)));
    EXPECT_EQ(decoded.Indices, expected);
    EXPECT_EQ(offset + 1, bytes.size());
    EXPECT_EQ(bytes.back(), 0x3B);
  }
}

TEST(GifStream, ImageWithoutFramesWritesNothingAndRaises) {
  TGIFImage image;
  TMemoryStream stream;
  try {
    image.SaveToStream(stream);
    FAIL() << "expected GIFException";
  } catch (const GIFException& error) {
    EXPECT_STREQ(error.what(), "Unsupported GIF version");
  }
  EXPECT_EQ(stream.Size(), 0u);
}

TEST(GifStream, EmptyFrameGivesHeaderAndTrailerOnly) {
  TBitmap empty;
  TGIFImage image;
  image.Assign(empty);
  ASSERT_EQ(image.Images().Count(), 1);
  EXPECT_TRUE(image.Images()[0].Empty());
  EXPECT_EQ(SaveToBytes(image), (std::vector<std::uint8_t>{'G', 'I', 'F', '8', '7', 'a', 0, 0, 0, 0,
                                                           0x77, 0, 0, 0x3B}));
}

TEST(GifStream, AnExtensionBlockMakesTheFile89aAndPrecedesTheDescriptor) {
  TBitmap bitmap = IndexedBitmap(2, 2, 4, [](int, int) { return 1; });
  TGIFImage image;
  image.Assign(bitmap);
  image.Images()[0].Extensions().Add(std::make_unique<TTestExtension>(&image));
  std::vector<std::uint8_t> bytes = SaveToBytes(image);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  EXPECT_EQ(std::string(bytes.begin() + 13, bytes.begin() + 18),
            std::string("\x21\xFE\x01X\x00", 5));
  EXPECT_EQ(bytes[18], 0x2C);
}
