// tRNS: present only for bitmaps marked transparent, its bytes by colour type.

#include <gtest/gtest.h>

#include <optional>

#include "PngTestSupport.h"
#include "codecs/png/PngImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tRNS data of the saved file, or nullopt when it has none.
std::optional<Bytes> TransparencyOf(TPNGObject& png) {
  for (const TParsedChunk& chunk : ParseChunks(SavedBytes(png)))
    if (chunk.Type == "tRNS") return chunk.Data;
  return std::nullopt;
}

TBitmap IndexedBitmap(TPixelFormat format, std::vector<TRGBQuad> palette, TColor transparent) {
  TBitmap bitmap(4, 2, format);
  bitmap.SetPalette(std::move(palette));
  bitmap.Transparent = true;
  bitmap.TransparentColor = transparent;
  return bitmap;
}

TEST(PngTransparency, TruecolourGetsSixBytesOfSixteenBitSamples) {
  TBitmap bitmap(3, 3, TPixelFormat::pf32bit);
  bitmap.Transparent = true;
  bitmap.TransparentColor = RGB(0x12, 0x34, 0x56);
  TPNGObject png;
  png.Assign(bitmap);
  EXPECT_EQ(ChunkTypes(ParseChunks(SavedBytes(png))),
            (std::vector<std::string>{"IHDR", "tRNS", "IDAT", "IEND"}));
  EXPECT_EQ(TransparencyOf(png), (Bytes{0, 0x12, 0, 0x34, 0, 0x56}));
}

TEST(PngTransparency, NotMarkedTransparentMeansNoChunk) {
  TBitmap bitmap(3, 3, TPixelFormat::pf8bit);
  bitmap.TransparentColor = ColorOf(bitmap.Palette()[0]);
  TPNGObject png;
  png.Assign(bitmap);
  EXPECT_EQ(TransparencyOf(png), std::nullopt);
}

TEST(PngTransparency, IndexedMarksTheFirstMatchingEntry) {
  const TRGBQuad red{0, 0, 255, 0}, green{0, 255, 0, 0}, blue{255, 0, 0, 0}, black{0, 0, 0, 0};
  struct Case {
    const char* name;
    TPixelFormat format;
    std::vector<TRGBQuad> palette;
    TColor transparent;
    std::optional<Bytes> expected;
  };
  const Case cases[] = {
      {"entry 0", TPixelFormat::pf4bit, {red, green, blue}, RGB(255, 0, 0), Bytes{0}},
      {"entry 2: opaque entries before it",
       TPixelFormat::pf4bit,
       {red, green, blue},
       RGB(0, 0, 255),
       Bytes{255, 255, 0}},
      {"duplicate entries: the first one",
       TPixelFormat::pf8bit,
       {red, blue, blue},
       RGB(0, 0, 255),
       Bytes{255, 0}},
      {"reserved byte is ignored",
       TPixelFormat::pf1bit,
       {TRGBQuad{0, 0, 255, 7}, green},
       RGB(0, 255, 0),
       Bytes{255, 0}},
      // A colour in no entry leaves every pixel opaque: no tRNS at all, rather
      // than entry 0 turning transparent and wiping out visible pixels.
      {"absent colour: nothing transparent",
       TPixelFormat::pf4bit,
       {red, green},
       RGB(1, 2, 3),
       std::nullopt},
      // Entries beyond the palette chunk are not searched: a tRNS longer than
      // the palette makes the file invalid.
      {"only written entries count",
       TPixelFormat::pf1bit,
       {red, green},
       RGB(0, 0, 0),
       std::nullopt},
      {"black inside a short table",
       TPixelFormat::pf4bit,
       {red, black},
       RGB(0, 0, 0),
       Bytes{255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPNGObject png;
    png.Assign(IndexedBitmap(c.format, c.palette, c.transparent));
    EXPECT_EQ(TransparencyOf(png), c.expected);
  }
}

}  // namespace
