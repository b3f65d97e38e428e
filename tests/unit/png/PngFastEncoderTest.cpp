// EncodePngFast, the clipboards' PNG, on every build (Framlet.exe makes it
// on MinGW's threads): read back pixel for pixel by the reference decoder
// whatever the strips (one, many, one row each, a short last one) and the
// threads, every chunk intact; pictures that are not 24 or 32 bits go
// through TPNGObject.

#include <gtest/gtest.h>

#include "PngTestSupport.h"
#include "codecs/png/PngFastEncoder.h"

namespace {

// Smooth rows that deflate into long matches, one colour a column.
TBitmap Gradient(int width, int height, TPixelFormat format) {
  TBitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, RGB(x % 256, y % 256, (x + y) / 8 % 256));
  return bitmap;
}

TEST(PngFastEncoder, EveryStripLayoutDecodesToThePixels) {
  struct Case {
    const char* Name;
    TBitmap Picture;
    unsigned Threads;
  };
  const Case cases[] = {
      {"1 x 1", PatternBitmap(1, 1, TPixelFormat::pf24bit), 4},
      {"one thread, odd width", PatternBitmap(37, 29, TPixelFormat::pf24bit, 2), 1},
      {"32 bits, one row per strip", PatternBitmap(5, 40, TPixelFormat::pf32bit, 3), 16},
      {"a short last strip", Gradient(1001, 203, TPixelFormat::pf24bit), 3},
      {"every core", Gradient(640, 480, TPixelFormat::pf32bit), 0},
      {"8 bits, TPNGObject's file", PatternBitmap(19, 7, TPixelFormat::pf8bit, 4), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::uint8_t> file = EncodePngFast(c.Picture, c.Threads);
    const std::vector<TParsedChunk> chunks = ParseChunks(file);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front().Type, "IHDR");
    EXPECT_EQ(chunks.back().Type, "IEND");
    for (const TParsedChunk& chunk : chunks)
      EXPECT_EQ(chunk.StoredCrc, chunk.ComputedCrc) << chunk.Type;
    EXPECT_EQ(DecodePixels(file), BitmapPixels(c.Picture));
    // The same rows in the same strips: the same bytes at every run.
    EXPECT_EQ(file, EncodePngFast(c.Picture, c.Threads));
  }
}

}  // namespace
