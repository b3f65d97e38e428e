// The colour reducer: the program's method against a literal reference, the
// other methods' palettes and lookups, the walk order, and the DIB helpers.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "GifTestSupport.h"
#include "codecs/gif/ColorLookup.h"
#include "codecs/gif/ColorReduction.h"
#include "codecs/gif/DibReader.h"
#include "codecs/gif/DibWriter.h"
#include "codecs/gif/DitherEngine.h"
#include "codecs/gif/NearestColor.h"
#include "codecs/gif/PixelRuns.h"
#include "gfx/Palettes.h"

using namespace gif_test;

namespace {

// Restores the unit-wide forced method after each test.
class ColorReduction : public ::testing::Test {
 protected:
  void SetUp() override { SetForcedColorReduction(rmNoReduction); }
  void TearDown() override { SetForcedColorReduction(rmNoReduction); }
};

std::vector<std::uint8_t> IndicesOf(const TBitmap& bitmap) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < bitmap.Height(); ++y)
    indices.insert(indices.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
  return indices;
}

TColor ColorAt(const TBitmap& bitmap, int x, int y) { return bitmap.Pixel(x, y); }

TEST_F(ColorReduction, OctreeWithSystemColorsMatchesTheLiteralReference) {
  struct Case {
    const char* name;
    int width, height, distinct, maxRun;
  };
  const Case cases[] = {
      {"few colours, long runs", 97, 61, 40, 50},
      {"exactly 236 colours", 120, 80, 236, 3},
      {"many colours in runs", 150, 101, 3000, 8},
      {"every pixel random", 131, 99, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(unsigned(c.width * c.height));
    TBitmap source = RandomBitmap(random, c.width, c.height, c.distinct, c.maxRun);
    TBitmap copy = source;
    copy.SetPixelFormat(TPixelFormat::pf24bit);
    TReferenceReduction expected = ReferenceReduce(copy);

    std::unique_ptr<TBitmap> result =
        ReduceColors(source, rmOctreeWithSystemColors, dmNoDiffusion, 8, nullptr);
    ASSERT_EQ(result->PixelFormat(), TPixelFormat::pf8bit);
    ASSERT_EQ(result->Width(), c.width);
    ASSERT_EQ(result->Height(), c.height);
    EXPECT_EQ(result->Palette(), expected.Palette);
    EXPECT_EQ(IndicesOf(*result), expected.Indices);
  }
}

TEST_F(ColorReduction, UpTo236ColoursEachGetAnEntryOfExactlyTheirColour) {
  std::mt19937 random(7);
  TBitmap source = RandomBitmap(random, 64, 48, 200, 4);
  TBitmap original = source;
  std::unique_ptr<TBitmap> result =
      ReduceColors(source, rmOctreeWithSystemColors, dmNoDiffusion, 8, nullptr);

  const std::vector<TRGBQuad>& palette = result->Palette();
  ASSERT_EQ(palette.size(), 256u);
  const std::vector<TRGBQuad>& system = SystemDefaultPalette();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(palette[std::size_t(i)], system[std::size_t(i)]);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(palette[std::size_t(246 + i)], system[std::size_t(10 + i)]);

  std::set<TColor> distinct;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      distinct.insert(original.Pixel(x, y));
      EXPECT_EQ(ColorOf(palette[result->ScanLine(y)[x]]), original.Pixel(x, y));
    }
  for (std::size_t i = 10 + distinct.size(); i < 246; ++i)
    EXPECT_EQ(palette[i], TRGBQuad{}) << "unfilled slot " << i << " stays black";
}

TEST_F(ColorReduction, AFixedColourWinsOnlyWhereItsEntryComesFirst) {
  // Black is fixed entry 0 and also a quantizer colour; white is fixed entry
  // 255 and a quantizer colour below it. The lowest equal entry is chosen.
  TBitmap source = MakeBitmap(4, 1, TPixelFormat::pf32bit,
                              [](int x, int) { return x < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
  std::unique_ptr<TBitmap> result =
      ReduceColors(source, rmOctreeWithSystemColors, dmNoDiffusion, 8, nullptr);
  const std::vector<TRGBQuad>& palette = result->Palette();
  EXPECT_EQ(ColorOf(palette[10]), RGB(0, 0, 0));
  EXPECT_EQ(ColorOf(palette[11]), RGB(255, 255, 255));
  EXPECT_EQ(IndicesOf(*result), (std::vector<std::uint8_t>{0, 0, 11, 11}));
}

TEST_F(ColorReduction, LeavesTheSourceAt24BitsWithItsColours) {
  std::mt19937 random(8);
  TBitmap source = RandomBitmap(random, 33, 17, 0, 2);
  TBitmap original = source;
  ReduceColors(source, rmOctreeWithSystemColors, dmNoDiffusion, 8, nullptr);
  EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf24bit);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 33; ++x) ASSERT_EQ(source.Pixel(x, y), original.Pixel(x, y));
}

TEST_F(ColorReduction, NearestSearchEqualsAFullScan) {
  std::mt19937 random(9);
  for (int palettes = 0; palettes < 6; ++palettes) {
    std::vector<TRGBQuad> palette(1 + random() % 256);
    for (auto& entry : palette) {
      // Coarse values make ties and duplicate entries likely.
      entry = TRGBQuad{std::uint8_t(random() % 5 * 60), std::uint8_t(random() % 5 * 60),
                       std::uint8_t(random() % 5 * 60), 0};
      if (palettes % 2)
        entry = TRGBQuad{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), 0};
    }
    TNearestColorSearch search(palette);
    for (int i = 0; i < 40000; ++i) {
      int red = int(random() & 255), green = int(random() & 255), blue = int(random() & 255);
      if (i % 4 == 0) red = red / 8 * 8 + (i % 8 < 4 ? 0 : 7);  // box edges
      ASSERT_EQ(search.Nearest(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)),
                ReferenceNearest(palette, red, green, blue))
          << red << "," << green << "," << blue;
    }
  }
}

TEST_F(ColorReduction, RunScansStopAtTheFirstDifferentPixel) {
  // Every run length across the eight-byte steps, ending at a pixel that
  // differs in one channel only, or at the end of an exactly sized buffer.
  for (std::size_t run = 1; run <= 20; ++run)
    for (int channel = 0; channel < 4; ++channel) {
      std::vector<std::uint8_t> pixels;
      for (std::size_t i = 0; i < run; ++i) pixels.insert(pixels.end(), {10, 20, 30});
      if (channel < 3) {
        pixels.insert(pixels.end(), {10, 20, 30});
        pixels[3 * run + std::size_t(channel)] ^= 1;
      }
      std::size_t count = pixels.size() / 3;
      EXPECT_EQ(EqualPixelRun(pixels.data(), count), run) << run << " " << channel;
    }
  for (std::size_t run = 1; run <= 20; ++run)
    for (bool differs : {true, false}) {
      std::array<std::uint8_t, 21> bytes;
      bytes.fill(7);
      bytes[run] = 8;
      EXPECT_EQ(EqualByteRun(bytes.data(), differs ? run + 1 : run), run) << run;
    }
}

TEST_F(ColorReduction, FixedPalettesAndTheirLookups) {
  struct Case {
    const char* name;
    TColorReduction method;
    TColor color;
    int index;
  };
  const Case cases[] = {
      {"20 system colours: nearest", rmSystemColors20, RGB(250, 250, 250), 19},
      {"20 system colours: cream", rmSystemColors20, RGB(255, 251, 241), 10},
      {"four greys", rmSystemGrays4, RGB(170, 170, 170), 2},
      {"monochrome just below the threshold", rmBlackAndWhite, RGB(127, 127, 127), 0},
      {"monochrome at the threshold", rmBlackAndWhite, RGB(128, 128, 128), 1},
      {"grey scale", rmGrays256, RGB(200, 100, 50), (77 * 200 + 150 * 100 + 29 * 50) >> 8},
      {"web cube rounds up from 48", rmWebCube216, RGB(48, 47, 255), 36 * 1 + 6 * 0 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeBitmap(3, 2, TPixelFormat::pf32bit, [&](int, int) { return c.color; });
    std::unique_ptr<TBitmap> result = ReduceColors(source, c.method, dmNoDiffusion, 8, nullptr);
    ASSERT_EQ(result->PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(result->Palette().size(), 256u) << "the DIB colour table always has 256 entries";
    EXPECT_EQ(IndicesOf(*result), std::vector<std::uint8_t>(6, std::uint8_t(c.index)));
  }
}

TEST_F(ColorReduction, OctreeColorsAndGivenPalette) {
  TBitmap twoColours = MakeBitmap(4, 4, TPixelFormat::pf32bit, [](int x, int) {
    return x < 2 ? RGB(10, 20, 30) : RGB(200, 210, 220);
  });
  std::unique_ptr<TBitmap> octree =
      ReduceColors(twoColours, rmOctreeColors, dmNoDiffusion, 1, nullptr);
  EXPECT_EQ(ColorOf(octree->Palette()[0]), RGB(10, 20, 30));
  EXPECT_EQ(ColorOf(octree->Palette()[1]), RGB(200, 210, 220));
  EXPECT_EQ(IndicesOf(*octree)[0], 0);
  EXPECT_EQ(IndicesOf(*octree)[3], 1);
  EXPECT_THROW(ReduceColors(twoColours, rmOctreeColors, dmNoDiffusion, 9, nullptr), GIFException);

  std::vector<TRGBQuad> given = {QuadOf(RGB(255, 255, 255)), QuadOf(RGB(0, 0, 0))};
  std::unique_ptr<TBitmap> mapped =
      ReduceColors(twoColours, rmGivenPalette, dmNoDiffusion, 8, &given);
  EXPECT_EQ(IndicesOf(*mapped),
            (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(ColorReduction, ForcedMethodReplacesAnyMethodButNoReduction) {
  TBitmap source =
      MakeBitmap(2, 2, TPixelFormat::pf32bit, [](int x, int) { return RGB(x * 77, 5, 9); });
  SetForcedColorReduction(rmOctreeWithSystemColors);

  std::unique_ptr<TBitmap> forced =
      ReduceColors(source, rmBlackAndWhite, dmNoDiffusion, 8, nullptr);
  EXPECT_EQ(ColorOf(forced->Palette()[10]), RGB(0, 5, 9)) << "octree colours start at entry 10";

  TBitmap other = MakeBitmap(2, 2, TPixelFormat::pf32bit, [](int, int) { return RGB(1, 2, 3); });
  std::unique_ptr<TBitmap> copy = ReduceColors(other, rmNoReduction, dmNoDiffusion, 8, nullptr);
  EXPECT_EQ(copy->PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(ColorAt(*copy, 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(other.PixelFormat(), TPixelFormat::pf32bit) << "a plain copy leaves the source alone";
}

TEST_F(ColorReduction, OutOfTableSettingsGiveAnEmptyBitmapOrAClearError) {
  TBitmap source = MakeBitmap(2, 2, TPixelFormat::pf32bit, [](int, int) { return RGB(1, 2, 3); });
  EXPECT_TRUE(ReduceColors(source, TColorReduction(10), dmNoDiffusion, 8, nullptr)->Empty());
  EXPECT_TRUE(ReduceColors(source, rmWebCube216, TDitherMode(7), 8, nullptr)->Empty());
  EXPECT_TRUE(ReduceColors(source, rmGivenPalette, dmNoDiffusion, 8, nullptr)->Empty());
  EXPECT_THROW(ReduceColors(source, rmSystemHalftone, dmNoDiffusion, 8, nullptr), GIFException);
  EXPECT_THROW(ReduceColors(source, rmWebCube216, dmFloydSteinberg, 8, nullptr), GIFException);
}

// Records the columns in the order the walker asks for them.
class TRecordingLookup : public TColorLookup {
 public:
  int Lookup(std::uint8_t red, std::uint8_t, std::uint8_t, std::uint8_t&, std::uint8_t&,
             std::uint8_t&) override {
    visits.push_back(red);
    return red;
  }
  int Colors() const override { return 256; }
  std::vector<int> visits;
};

TEST_F(ColorReduction, DitherEngineWalksRowsAlternatelyBothWays) {
  const int width = 4;
  std::uint8_t pixels[3 * width] = {};
  for (int x = 0; x < width; ++x) pixels[3 * x + 2] = std::uint8_t(x);  // red = column
  TRecordingLookup lookup;
  TDitherEngine engine(lookup, width);
  std::uint8_t indices[width] = {};
  for (int row = 0; row < 3; ++row) {
    engine.DitherRow(pixels, indices);
    EXPECT_EQ(std::vector<std::uint8_t>(indices, indices + width),
              (std::vector<std::uint8_t>{0, 1, 2, 3}));
    engine.NextLine();
  }
  EXPECT_EQ(lookup.visits, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3}));
}

TEST_F(ColorReduction, DibWriterErrors) {
  TBitmap target;
  std::vector<TRGBQuad> palette(256);
  auto message = [&](auto&& action) -> std::string {
    try {
      action();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { TDIBWriter(target, TPixelFormat::pf4bit, 2, 2, palette); }),
            "Unsupported PixelFormat");
  EXPECT_EQ(message([&] { TDIBWriter(target, TPixelFormat::pf8bit, 0, 2, palette); }),
            "Invalid image dimensions");
  EXPECT_EQ(message([&] { TDIBWriter(target, TPixelFormat::pf24bit, 65535, 65535, palette); }),
            "Failed to allocate memory for GIF DIB");
  EXPECT_THROW(TDIBWriter(target, TPixelFormat::pf24bit, 65535, 65535, palette), EOutOfMemory);

  TDIBWriter writer(target, TPixelFormat::pf8bit, 3, 2, palette);
  EXPECT_THROW(writer.ScanLine(-1), EInvalidGraphicOperation);
  EXPECT_THROW(writer.ScanLine(2), EInvalidGraphicOperation);
  writer.Finish();
  EXPECT_EQ(message([&] { writer.ScanLine(0); }), "Image has no DIB");
}

TEST_F(ColorReduction, DibWriterFillsTheTargetTopRowFirst) {
  std::vector<TRGBQuad> palette = {QuadOf(RGB(1, 2, 3)), QuadOf(RGB(4, 5, 6))};
  TBitmap indexed;
  TDIBWriter writer(indexed, TPixelFormat::pf8bit, 5, 3, palette);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) writer.ScanLine(y)[x] = std::uint8_t(10 * y + x);
  writer.Finish();
  ASSERT_EQ(indexed.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_EQ(indexed.Palette().size(), 256u);
  EXPECT_EQ(indexed.Palette()[1], QuadOf(RGB(4, 5, 6)));
  EXPECT_EQ(indexed.Palette()[2], TRGBQuad{});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(indexed.ScanLine(y)[x], 10 * y + x);

  TBitmap trueColor;
  TDIBWriter writer24(trueColor, TPixelFormat::pf24bit, 3, 2, {});
  writer24.ScanLine(0)[2] = 200;  // red of the top-left pixel
  writer24.ScanLine(1)[3] = 100;  // blue of the second pixel of the bottom row
  writer24.Finish();
  EXPECT_EQ(trueColor.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(trueColor.Pixel(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(trueColor.Pixel(1, 1), RGB(0, 0, 100));
}

}  // namespace
