// EncodeClipboardPngFast, the keeper's PNG: read back by libpng pixel for
// pixel whatever the size, depth and thread count (one strip, many strips,
// one row per strip, a last strip shorter than the others), its parts in
// order, and a sink that stops it.
#include <gtest/gtest.h>

#include "ClipboardTestSupport.h"
#include "platform/linux/services/ClipboardImage.h"

namespace {

TEST(FastClipboardPng, LibpngReadsThePixelsExactly) {
  struct Case {
    const char* Name;
    TBitmap Picture;
    unsigned Threads;
  };
  const Case cases[] = {
      {"1 x 1", Noise(1, 1, 1), 4},
      {"the letter, 24 bits, one thread", LetterF(TPixelFormat::pf24bit), 1},
      {"the letter, 32 bits, 16 threads", LetterF(TPixelFormat::pf32bit), 16},
      {"one row per strip", Noise(5, 40, 2), 16},
      {"a short last strip", Noise(1001, 203, 3), 3},
      {"rows wider than a strip's bytes", Noise(400000, 3, 4), 2},
      {"all cores", Noise(640, 480, 5), 0},
      {"8 bits: the project's encoder", LetterF(TPixelFormat::pf8bit), 4},
      {"16 bits: the project's encoder", LetterF(TPixelFormat::pf16bit), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::uint8_t> file = EncodeClipboardPngFast(c.Picture, c.Threads);
    EXPECT_EQ(PngDiffers(file, c.Picture), "");
    std::optional<TBitmap> decoded = DecodeClipboardPng(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(PixelsDiffer(c.Picture, *decoded), "");
  }
}

TEST(FastClipboardPng, ATransparentColourKeepsItsChunk) {
  // The project's encoder writes it (decoders then compose that colour away).
  TBitmap picture = LetterF(TPixelFormat::pf24bit);
  picture.Transparent = true;
  picture.TransparentColor = RGB(0, 0, 200);
  const std::vector<std::uint8_t> file = EncodeClipboardPngFast(picture);
  const std::string text(file.begin(), file.end());
  EXPECT_NE(text.find("tRNS"), std::string::npos);
  EXPECT_EQ(PngDiffers(EncodeClipboardPngFast(LetterF(TPixelFormat::pf24bit)),
                       LetterF(TPixelFormat::pf24bit)), "");
}

TEST(FastClipboardPng, TheFileComesInPartsInOrderAndTheSinkCanStopIt) {
  const TBitmap picture = Noise(300, 400, 9);
  std::vector<std::vector<std::uint8_t>> parts;
  EncodeClipboardPngFast(
      picture,
      [&](std::vector<std::uint8_t>&& part) {
        parts.push_back(std::move(part));
        return true;
      },
      4);
  // The signature and header, 16 strips (4 a thread), the checksum and end.
  ASSERT_EQ(parts.size(), 18u);
  std::vector<std::uint8_t> file;
  for (const auto& part : parts) file.insert(file.end(), part.begin(), part.end());
  EXPECT_EQ(file, EncodeClipboardPngFast(picture, 4));
  EXPECT_EQ(PngDiffers(file, picture), "");
  // The same rows in the same strips give the same bytes at every run.
  EXPECT_EQ(file, EncodeClipboardPngFast(picture, 4));

  int calls = 0;
  EncodeClipboardPngFast(
      picture,
      [&](std::vector<std::uint8_t>&&) {
        ++calls;
        return calls < 3;
      },
      4);
  EXPECT_EQ(calls, 3);
}

TEST(FastClipboardPng, ItIsAsSmallAsLevelOneAllowsAndFarSmallerThanTheRawRows) {
  const TBitmap desktop = FixtureBitmap("desktop-1080p.png");
  const std::size_t fast = EncodeClipboardPngFast(desktop).size();
  EXPECT_LT(fast, desktop.ImageSize() / 10);
  // Level 7 of the project's encoder, the X11 keeper's, is smaller still.
  EXPECT_LT(EncodeClipboardPng(desktop).size(), fast);
}

}  // namespace
