// The image data: scanline layout, the zlib stream and its parameters, IDAT
// cutting, Adam7, and the failures of the deflate stream.

#include <gtest/gtest.h>

#include <numeric>

#include "PngTestSupport.h"
#include "codecs/png/PngAdam7.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngImage.h"
#include "codecs/png/PngImageData.h"
#include "codecs/png/PngPixelStore.h"
#include "codecs/png/PngZlib.h"
#include "gfx/Stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ImageDataOf(const Bytes& file) { return JoinedImageData(ParseChunks(file)); }

std::vector<std::size_t> IdatSizes(const Bytes& file) {
  std::vector<std::size_t> sizes;
  for (const TParsedChunk& chunk : ParseChunks(file))
    if (chunk.Type == "IDAT") sizes.push_back(chunk.Data.size());
  return sizes;
}

// The Sub-filtered scanlines of a truecolour bitmap, as the format defines them.
Bytes SubScanlines(const TBitmap& bitmap) {
  Bytes out;
  for (int y = 0; y < bitmap.Height(); ++y) {
    Bytes raw;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor color = bitmap.Pixel(x, y);
      raw.insert(raw.end(), {GetRValue(color), GetGValue(color), GetBValue(color)});
    }
    out.push_back(1);
    for (std::size_t i = 0; i < raw.size(); ++i)
      out.push_back(std::uint8_t(raw[i] - (i >= 3 ? raw[i - 3] : 0)));
  }
  return out;
}

TEST(PngImageData, HundredByFiftyRegionIsSubFilteredAndDeflatedAtLevelSeven) {
  for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf24bit}) {
    SCOPED_TRACE(int(format));
    const TBitmap bitmap = PatternBitmap(100, 50, format);
    TPNGObject png;
    png.Assign(bitmap);
    const Bytes stream = ImageDataOf(SavedBytes(png));
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(stream[1], 0xDA);

    const Bytes scanlines = Inflate(stream);
    ASSERT_EQ(scanlines.size(), 50u * 301u);
    EXPECT_EQ(scanlines, SubScanlines(bitmap));
    // zlib's own output for these parameters, byte for byte.
    EXPECT_EQ(stream, DeflateAtOnce(scanlines, 7));
  }
}

TEST(PngImageData, UniformRegionGivesZerosAfterTheFirstPixel) {
  TBitmap bitmap(20, 4, TPixelFormat::pf32bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 20; ++x) bitmap.SetPixel(x, y, RGB(200, 100, 50));
  TPNGObject png;
  png.Assign(bitmap);
  const Bytes scanlines = Inflate(ImageDataOf(SavedBytes(png)));
  ASSERT_EQ(scanlines.size(), 4u * 61u);
  for (std::size_t row = 0; row < 4; ++row) {
    const std::uint8_t* line = &scanlines[row * 61];
    EXPECT_EQ(Bytes(line, line + 4), (Bytes{1, 200, 100, 50}));
    EXPECT_TRUE(std::all_of(line + 4, line + 61, [](std::uint8_t b) { return b == 0; }));
  }
}

TEST(PngImageData, ScanlineLengthAndFilterStrideByColourType) {
  struct Case {
    const char* name;
    int colourType, bitDepth;
    std::uint32_t width;
    std::size_t length, stride;
  };
  const Case cases[] = {
      {"indexed 1 bit, 10 wide", 3, 1, 10, 2, 1}, {"indexed 4 bits, odd width", 3, 4, 5, 3, 1},
      {"indexed 8 bits", 3, 8, 7, 7, 1},          {"truecolour 8", 2, 8, 100, 300, 3},
      {"truecolour one pixel", 2, 8, 1, 3, 3},    {"truecolour 16", 2, 16, 3, 18, 6},
      {"greyscale 16", 0, 16, 3, 6, 2},           {"greyscale 2", 0, 2, 5, 2, 1},
      {"greyscale with alpha 8", 4, 8, 3, 6, 2},  {"RGBA 8", 6, 8, 3, 12, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScanlineLengthOf(c.colourType, c.bitDepth, c.width), c.length);
    EXPECT_EQ(FilterStrideOf(c.colourType, c.bitDepth), c.stride);
  }
}

// Odd widths catch row padding; several filter types and Adam7 take the
// other paths through the writer. Every image must decode to its bitmap.
TEST(PngImageData, EveryFormatFilterSetAndInterlaceDecodesToTheBitmap) {
  struct Case {
    const char* name;
    TPixelFormat format;
    int width, height;
  };
  const Case cases[] = {
      {"1 bit, 10 wide", TPixelFormat::pf1bit, 10, 3},
      {"1 bit, 13 wide", TPixelFormat::pf1bit, 13, 9},
      {"4 bits, 5 wide", TPixelFormat::pf4bit, 5, 4},
      {"8 bits, 7 wide", TPixelFormat::pf8bit, 7, 11},
      {"16 bits", TPixelFormat::pf16bit, 9, 5},
      {"24 bits, 1 wide", TPixelFormat::pf24bit, 1, 6},
      {"32 bits, 1 high", TPixelFormat::pf32bit, 17, 1},
      {"32 bits", TPixelFormat::pf32bit, 23, 19},
  };
  const struct {
    const char* name;
    TPngFilterSet filters;
  } filterSets[] = {{"Sub", PngFilterBit(ftSub)},
                    {"None", 0},
                    {"Paeth", PngFilterBit(ftPaeth)},
                    {"Up and Average", TPngFilterSet(PngFilterBit(ftUp) | PngFilterBit(ftAverage))},
                    {"all", PngAllFilters}};
  for (const Case& c : cases) {
    const TBitmap bitmap =
        PatternBitmap(c.width, c.height, c.format, unsigned(c.width * 31 + c.height));
    const std::vector<std::uint32_t> expected = BitmapPixels(bitmap);
    for (const auto& set : filterSets) {
      for (int interlace : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << ", " << set.name << ", interlace " << interlace);
        TPNGObject png;
        png.SetFilterSet(set.filters);
        png.SetInterlaceMode(std::uint8_t(interlace));
        png.Assign(bitmap);
        EXPECT_EQ(DecodePixels(SavedBytes(png)), expected);
      }
    }
  }
}

TEST(PngAdam7, PassGeometryCoversEveryPixelOnceAlsoForTinyImages) {
  struct Case {
    std::uint32_t width, height;
    std::array<std::uint32_t, 7> widths, heights;
  };
  const Case cases[] = {
      {1, 1, {1, 0, 1, 0, 1, 0, 1}, {1, 1, 0, 1, 0, 1, 0}},
      {2, 2, {1, 0, 1, 0, 1, 1, 2}, {1, 1, 0, 1, 0, 1, 1}},
      {3, 3, {1, 0, 1, 1, 2, 1, 3}, {1, 1, 0, 1, 1, 2, 1}},
      {8, 8, {1, 1, 2, 2, 4, 4, 8}, {1, 1, 1, 2, 2, 4, 4}},
      {9, 1, {2, 1, 3, 2, 5, 4, 9}, {1, 1, 0, 1, 0, 1, 0}},
      {1, 9, {1, 0, 1, 0, 1, 0, 1}, {2, 2, 1, 3, 2, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    std::uint32_t pixels = 0;
    for (std::size_t p = 0; p < 7; ++p) {
      EXPECT_EQ(Adam7PassWidth(Adam7Passes[p], c.width), c.widths[p]) << "pass " << p + 1;
      EXPECT_EQ(Adam7PassHeight(Adam7Passes[p], c.height), c.heights[p]) << "pass " << p + 1;
      pixels += Adam7PassWidth(Adam7Passes[p], c.width) * Adam7PassHeight(Adam7Passes[p], c.height);
    }
    EXPECT_EQ(pixels, c.width * c.height);
  }
}

TEST(PngAdam7, OnePixelImageHasOneScanlineInTheFirstPass) {
  TBitmap bitmap(1, 1, TPixelFormat::pf24bit);
  bitmap.SetPixel(0, 0, RGB(1, 2, 3));
  TPNGObject png;
  png.SetInterlaceMode(1);
  png.Assign(bitmap);
  EXPECT_EQ(Inflate(ImageDataOf(SavedBytes(png))), (Bytes{1, 1, 2, 3}));
}

TEST(PngPixelStore, TwoBitIndicesWidenToFourBits) {
  const Bytes twoBit = {0b00011011, 0b11100000};  // indices 0 1 2 3 3 2
  Bytes fourBit(3, 0xEE);
  WidenTwoBitRow(twoBit.data(), 6, fourBit.data());
  EXPECT_EQ(fourBit, (Bytes{0x01, 0x23, 0x32}));
}

TEST(PngIdatCutting, FullPayloadsThenTheRestAndNeverAnEmptyChunk) {
  Bytes input(5000);
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = std::uint8_t((i * 7919) ^ (i >> 3));
  const Bytes whole = DeflateAtOnce(input, 7);
  const std::size_t length = whole.size();
  ASSERT_GT(length, 10u);

  struct Case {
    const char* name;
    std::size_t payload;
    std::vector<std::size_t> sizes;
  };
  std::vector<Case> cases = {
      {"stream exactly one payload", length, {length}},
      {"one byte over", length - 1, {length - 1, 1}},
      {"payload larger than the stream", length + 100, {length}},
      {"three payloads and a rest", (length - 1) / 3, {}},
  };
  cases.back().sizes = {cases.back().payload, cases.back().payload, cases.back().payload,
                        length - 3 * cases.back().payload};
  if (length % 2 == 0)
    cases.push_back({"exactly two payloads", length / 2, {length / 2, length / 2}});
  else
    cases.push_back({"exactly two payloads", 0, {}});

  for (const Case& c : cases) {
    if (c.payload == 0) continue;
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> sizes;
    Bytes joined;
    TPngDeflater deflater(7, c.payload, [&](const std::uint8_t* data, std::size_t count) {
      sizes.push_back(count);
      joined.insert(joined.end(), data, data + count);
    });
    // Fed in uneven pieces: the output does not depend on them.
    for (std::size_t at = 0; at < input.size(); at += 777)
      deflater.Feed(input.data() + at, std::min<std::size_t>(777, input.size() - at));
    deflater.Finish();
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(joined, whole);
  }
}

TEST(PngIdatCutting, ImageChunksCarryMaxIdatPayloadBytesButTheLast) {
  const TBitmap noise = PatternBitmap(200, 150, TPixelFormat::pf32bit);  // hardly compressible
  for (std::int32_t payload : {65535, 70000}) {
    SCOPED_TRACE(payload);
    TPNGObject png;
    png.SetMaxIdatPayload(payload);
    png.Assign(noise);
    const Bytes file = SavedBytes(png);
    const std::vector<std::size_t> sizes = IdatSizes(file);
    const std::size_t total = std::accumulate(sizes.begin(), sizes.end(), std::size_t(0));
    ASSERT_GE(sizes.size(), 2u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], std::size_t(payload));
    EXPECT_GE(sizes.back(), 1u);
    EXPECT_EQ(sizes.size(), total / std::size_t(payload) + (total % std::size_t(payload) != 0));
    EXPECT_EQ(ChunkTypes(ParseChunks(file)).back(), "IEND");
  }
}

TEST(PngIdatCutting, StreamOfExactlyOneOrTwoPayloadsGetsNoExtraChunk) {
  // First the stream's length L with everything in one chunk, then payload
  // sizes placed exactly on and just beside it.
  for (int height = 160; height < 170; ++height) {
    const TBitmap noise = PatternBitmap(300, height, TPixelFormat::pf32bit);
    TPNGObject png;
    png.Assign(noise);
    png.SetMaxIdatPayload(1 << 24);
    const std::vector<std::size_t> whole = IdatSizes(SavedBytes(png));
    ASSERT_EQ(whole.size(), 1u);
    const std::size_t length = whole[0];
    ASSERT_GE(length, 2u * 65535u);
    if (length % 2 != 0) continue;  // a stream of even length can be cut in two halves

    const struct {
      std::size_t payload;
      std::vector<std::size_t> sizes;
    } cases[] = {
        {length, {length}}, {length - 1, {length - 1, 1}}, {length / 2, {length / 2, length / 2}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.payload);
      png.SetMaxIdatPayload(std::int32_t(c.payload));
      EXPECT_EQ(IdatSizes(SavedBytes(png)), c.sizes);
    }
    return;
  }
  FAIL() << "no image gave a stream of even length";
}

void* RefuseMemory(void*, uInt, uInt) { return nullptr; }
void FreeNothing(void*, void*) {}

TEST(PngDeflate, StreamThatCannotStartRaises) {
  TPNGObject png;
  png.Assign(PatternBitmap(8, 8, TPixelFormat::pf32bit));
  {
    SCOPED_TRACE("no memory for zlib");
    png.SetZlibAllocator(TZlibAllocator{RefuseMemory, FreeNothing, nullptr});
    TMemoryStream stream;
    EXPECT_THROW(png.SaveToStream(stream), EPNGZLIBError);
    png.SetZlibAllocator({});
  }
  {
    SCOPED_TRACE("level outside 0..9");
    png.SetDeflateLevel(10);
    TMemoryStream stream;
    EXPECT_THROW(png.SaveToStream(stream), EPNGZLIBError);
  }
}

TEST(PngDeflate, LevelZeroStillGivesAValidStream) {
  const TBitmap bitmap = PatternBitmap(30, 30, TPixelFormat::pf24bit);
  TPNGObject png;
  png.SetDeflateLevel(0);
  png.Assign(bitmap);
  EXPECT_EQ(DecodePixels(SavedBytes(png)), BitmapPixels(bitmap));
}

}  // namespace
