// The LZW stream: code sequence, width growth, the clear at 4095, the
// sub-block cutting and the string table's probe rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "GifTestSupport.h"
#include "codecs/gif/GifEncoder.h"
#include "codecs/gif/GifException.h"
#include "codecs/gif/GifWriter.h"
#include "codecs/gif/HashTable.h"
#include "codecs/gif/LzwPipeline.h"

using namespace gif_test;

namespace {

std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& indices, int width, int height,
                                 int bitsPerPixel, int colorCount) {
  TGIFFrameData frame;
  frame.BitsPerPixel = bitsPerPixel;
  frame.Width = width;
  frame.Height = height;
  frame.Indices = indices.data();
  frame.ColorCount = colorCount;
  TMemoryStream stream;
  TLZWEncoder encoder;
  encoder.Encode(stream, frame);
  return stream.Bytes();
}

std::vector<std::uint8_t> RandomIndices(std::size_t count, int colors, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> indices(count);
  for (auto& index : indices) index = std::uint8_t(random() % unsigned(colors));
  return indices;
}

}  // namespace

TEST(LzwEncoder, TwoByTwoOfIndexZeroGivesTheKnownCodes) {
  std::vector<std::uint8_t> bytes = Encode({0, 0, 0, 0}, 2, 2, 8, 256);
  // 256, 0, 258, 0, 257 at 9 bits each, in one sub-block, then the terminator.
  EXPECT_EQ(bytes,
            (std::vector<std::uint8_t>{0x08, 0x06, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00}));
}

TEST(LzwEncoder, RoundTripsThroughADecoderWithTheStandardWidthRule) {
  struct Case {
    const char* name;
    int width, height, bitsPerPixel, colors;
    std::vector<std::uint8_t> indices;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, 8, 256, {7}},
      {"two colours use code size 2", 37, 5, 1, 2, RandomIndices(37 * 5, 2, 1)},
      {"four colours", 64, 64, 2, 4, RandomIndices(64 * 64, 4, 2)},
      {"sixteen colours pass the 4095 limit", 300, 300, 4, 16, RandomIndices(300 * 300, 16, 3)},
      {"256 colours pass the 4095 limit", 257, 201, 8, 256, RandomIndices(257 * 201, 256, 4)},
      {"a long flat run", 1000, 100, 8, 256, std::vector<std::uint8_t>(100000, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes =
        Encode(c.indices, c.width, c.height, c.bitsPerPixel, c.colors);
    int codeSize = std::max(c.bitsPerPixel, 2);
    ASSERT_EQ(bytes[0], codeSize);
    std::size_t offset = 1;
    TDecodedLzw decoded = DecodeLzw(JoinSubBlocks(bytes, offset), codeSize);
    EXPECT_EQ(offset, bytes.size()) << "terminator must end the data";
    EXPECT_EQ(decoded.Codes.front(), 1 << codeSize) << "first code is the clear code";
    EXPECT_EQ(decoded.Codes.back(), (1 << codeSize) + 1) << "last code is the end code";
    EXPECT_EQ(decoded.Indices, c.indices);
  }
}

TEST(LzwEncoder, BytesEqualTheLiteralOneLookUpPerPixelEncoder) {
  // Runs take a shortcut through the run lists; these rows prove it changes
  // no byte: runs of every length, runs across rows, and clears in a run.
  std::mt19937 random(11);
  auto runs = [&](std::size_t count, int colors, int maxRun) {
    std::vector<std::uint8_t> indices;
    while (indices.size() < count) {
      auto index = std::uint8_t(random() % unsigned(colors));
      indices.insert(indices.end(), 1 + random() % unsigned(maxRun), index);
    }
    indices.resize(count);
    return indices;
  };
  // Noise up to 50 pixels before the table would be full, then a long run.
  std::vector<std::uint8_t> clearInRun = RandomIndices(12000, 256, 12);
  std::vector<std::size_t> clears;
  ReferenceLzw(clearInRun, 8, &clears);
  ASSERT_FALSE(clears.empty());
  clearInRun.resize(clears[0] - 50);
  const std::size_t runStart = clearInRun.size();
  clearInRun.resize(210 * 200, 4);
  clears.clear();
  ReferenceLzw(clearInRun, 8, &clears);
  ASSERT_FALSE(clears.empty());
  ASSERT_GT(clears[0], runStart) << "the clear must fall inside the run";

  struct Case {
    const char* name;
    int width, height, bitsPerPixel;
    std::vector<std::uint8_t> indices;
  };
  const Case cases[] = {
      {"one flat region", 640, 48, 8, std::vector<std::uint8_t>(640 * 48, 3)},
      {"short runs", 300, 200, 8, runs(300 * 200, 256, 6)},
      {"long runs of few colours", 97, 311, 2, runs(97 * 311, 4, 400)},
      {"mixed lengths, 16 colours", 500, 120, 4, runs(500 * 120, 16, 60)},
      {"a run that crosses the 4095 clear", 210, 200, 8, clearInRun},
      {"noise", 256, 256, 8, RandomIndices(256 * 256, 256, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.indices.size(), std::size_t(c.width) * std::size_t(c.height));
    EXPECT_EQ(Encode(c.indices, c.width, c.height, c.bitsPerPixel, 1 << c.bitsPerPixel),
              ReferenceLzw(c.indices, c.bitsPerPixel));
  }
}

TEST(LzwEncoder, ClearsAtWidth12AfterTheLastAssignableCode) {
  // Random 8-bit indices make a new string at nearly every step.
  std::vector<std::uint8_t> indices = RandomIndices(20000, 256, 5);
  std::vector<std::uint8_t> bytes = Encode(indices, 200, 100, 8, 256);
  std::size_t offset = 1;
  TDecodedLzw decoded = DecodeLzw(JoinSubBlocks(bytes, offset), 8);

  std::vector<std::size_t> clears;
  for (std::size_t i = 0; i < decoded.Codes.size(); ++i)
    if (decoded.Codes[i] == 256) clears.push_back(i);
  ASSERT_GE(clears.size(), 2u);
  // One code per table entry 258..4094, then the code that needed 4095.
  EXPECT_EQ(clears[1] - clears[0] - 1, std::size_t(4094 - 258 + 1) + 1);
  EXPECT_EQ(decoded.Widths[clears[1]], 12);
  EXPECT_EQ(decoded.Widths[clears[1] + 1], 9);
  EXPECT_EQ(decoded.Indices, indices);
}

TEST(LzwEncoder, InterlacedFramesGoOutInFourPasses) {
  std::vector<std::uint8_t> rows(10);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = std::uint8_t(y);  // one pixel per row
  TGIFFrameData frame;
  frame.BitsPerPixel = 4;
  frame.Width = 1;
  frame.Height = 10;
  frame.Interlaced = true;
  frame.Indices = rows.data();
  frame.ColorCount = 16;
  TMemoryStream stream;
  TLZWEncoder().Encode(stream, frame);
  std::size_t offset = 1;
  EXPECT_EQ(DecodeLzw(JoinSubBlocks(stream.Bytes(), offset), 4).Indices,
            (std::vector<std::uint8_t>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
}

TEST(LzwEncoder, IndexOutsideTheColourTableRaises) {
  try {
    Encode({0, 1, 2, 3}, 2, 2, 2, 3);
    FAIL() << "expected GIFException";
  } catch (const GIFException& error) {
    EXPECT_STREQ(error.what(), "Color not in color table");
  }
  EXPECT_THROW(Encode({5, 0, 0, 0}, 2, 2, 2, 4), GIFException) << "the first index is checked too";
}

TEST(LzwEncoder, EmptyFrameDataGivesOnlyTheEndCode) {
  TGIFFrameData frame;
  frame.BitsPerPixel = 8;
  TMemoryStream stream;
  TLZWEncoder().Encode(stream, frame);
  // 257 at 9 bits: 0x01 0x01.
  EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0x08, 0x02, 0x01, 0x01, 0x00}));
}

TEST(GifWriter, CutsDataIntoBlocksOfAtMost255Bytes) {
  struct Case {
    const char* name;
    std::size_t count;
    std::vector<std::size_t> blocks;
  };
  const Case cases[] = {
      {"nothing written, no block", 0, {}},
      {"one byte", 1, {1}},
      {"exactly one full block, no empty one after it", 255, {255}},
      {"one past a full block", 256, {255, 1}},
      {"two full blocks", 510, {255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream;
    TGIFWriter writer(stream);
    std::vector<std::uint8_t> data(c.count);
    for (std::size_t i = 0; i < c.count; ++i) data[i] = std::uint8_t(i * 7);
    // Half through the buffered call, half byte by byte.
    writer.WriteBuffer(data.data(), c.count / 2);
    for (std::size_t i = c.count / 2; i < c.count; ++i) writer.Put(data[i]);
    writer.Close();

    std::vector<std::uint8_t> expected;
    std::size_t at = 0;
    for (std::size_t length : c.blocks) {
      expected.push_back(std::uint8_t(length));
      expected.insert(expected.end(), data.begin() + std::ptrdiff_t(at),
                      data.begin() + std::ptrdiff_t(at + length));
      at += length;
    }
    EXPECT_EQ(stream.Bytes(), expected);
  }
}

TEST(GifWriter, CompressedDataOfExactly255BytesIsOneBlockBeforeTheTerminator) {
  // Grow a random frame until its codes fill exactly 255 bytes.
  std::vector<std::uint8_t> indices = RandomIndices(400, 256, 6);
  for (std::size_t count = 1; count <= indices.size(); ++count) {
    std::vector<std::uint8_t> prefix(indices.begin(), indices.begin() + std::ptrdiff_t(count));
    std::vector<std::uint8_t> bytes = Encode(prefix, int(count), 1, 8, 256);
    if (bytes.size() != 1 + 1 + 255 + 1) continue;
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes.back(), 0x00);
    return;
  }
  FAIL() << "no frame length compressed to exactly 255 bytes";
}

TEST(GifWriter, RefusesReadingAndSeeking) {
  TMemoryStream output;
  TGIFWriter writer(output);
  std::uint8_t byte = 0;
  EXPECT_THROW(writer.ReadBuffer(&byte, 1), GIFException);
  EXPECT_THROW(writer.Read(&byte, 1), GIFException);
  EXPECT_THROW(writer.SetPosition(0), GIFException);
  TGIFStream plain;
  try {
    plain.WriteBuffer(&byte, 1);
    FAIL() << "expected GIFException";
  } catch (const GIFException& error) {
    EXPECT_STREQ(error.what(), "Invalid stream operation");
  }
}

TEST(HashTable, ProbesByTheDoubleHashRule) {
  EXPECT_EQ(THashTable::PrimarySlot(0), 0);
  EXPECT_EQ(THashTable::PrimarySlot(0x12345), ((0x12345 >> 4) ^ 0x12345) % 8009);
  EXPECT_EQ(THashTable::NextSlot(0), 8008);
  EXPECT_EQ(THashTable::NextSlot(1), 2);
  EXPECT_EQ(THashTable::NextSlot(4004), 8008);
  EXPECT_EQ(THashTable::NextSlot(4005), 1);  // 8010 reduced below 8009
  EXPECT_EQ(THashTable::NextSlot(8008), 8007);
}

TEST(HashTable, KeysSharingAPrimarySlotAreAllFound) {
  // Collect keys that hash to the slot of key 1000.
  const int slot = THashTable::PrimarySlot(1000);
  std::vector<std::uint32_t> keys;
  for (std::uint32_t key = 0; key < (1u << 20) && keys.size() < 5; ++key)
    if (THashTable::PrimarySlot(key) == slot) keys.push_back(key);
  ASSERT_EQ(keys.size(), 5u);

  THashTable table;
  for (std::size_t i = 0; i < keys.size(); ++i) table.Insert(keys[i], int(258 + i));
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(table.Lookup(keys[i]), int(258 + i));
  EXPECT_EQ(table.Lookup(keys.back() + 1), -1);
  table.Clear();
  EXPECT_EQ(table.Lookup(keys[0]), -1);
}

namespace {

std::vector<std::uint8_t> BytesOf(const TCompressedFrame& compressed) {
  TMemoryStream stream;
  compressed.Data.WriteTo(stream);
  return stream.Bytes();
}

}  // namespace

TEST(LzwPipeline, RowsCompressedAsTheyArriveGiveTheEncodersBytes) {
  // Noise crosses the 4095 clear several times; 64 K-byte output blocks are
  // filled and begun.
  const int width = 301, height = 250;
  const std::vector<std::uint8_t> source = RandomIndices(std::size_t(width) * height, 256, 21);
  const std::vector<std::uint8_t> expected = Encode(source, width, height, 8, 256);
  ASSERT_GT(expected.size(), std::size_t(64 * 1024));

  for (int block : {1, 7, height}) {
    SCOPED_TRACE("rows announced in blocks of " + std::to_string(block));
    // The rows are written on this thread while the pipeline reads them.
    std::vector<std::uint8_t> indices(source.size(), 0);
    TGIFFrameData frame;
    frame.BitsPerPixel = 8;
    frame.Width = width;
    frame.Height = height;
    frame.Indices = indices.data();
    frame.ColorCount = 256;
    TLzwPipeline pipeline(frame);
    for (int y = 0; y < height; ++y) {
      std::copy_n(source.begin() + std::ptrdiff_t(y) * width, width,
                  indices.begin() + std::ptrdiff_t(y) * width);
      if ((y + 1) % block == 0 || y + 1 == height) pipeline.RowsDone(y + 1);
    }
    std::unique_ptr<TCompressedFrame> compressed = pipeline.Finish();
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(BytesOf(*compressed), expected);
    EXPECT_TRUE(compressed->Matches(frame));
  }
}

TEST(LzwPipeline, AnUnfinishedOrFailedCompressionGivesNoResult) {
  const std::vector<std::uint8_t> indices = RandomIndices(64 * 64, 256, 22);
  TGIFFrameData frame;
  frame.BitsPerPixel = 8;
  frame.Width = 64;
  frame.Height = 64;
  frame.Indices = indices.data();
  frame.ColorCount = 256;
  {
    TLzwPipeline pipeline(frame);
    pipeline.RowsDone(10);
    EXPECT_EQ(pipeline.Finish(), nullptr) << "rows missing";
  }
  {
    TLzwPipeline pipeline(frame);
    pipeline.RowsDone(3);
  }  // abandoned without Finish: must neither hang nor leak
  TGIFFrameData narrow = frame;
  narrow.BitsPerPixel = 2;
  narrow.ColorCount = 4;
  TLzwPipeline pipeline(narrow);
  pipeline.RowsDone(64);
  EXPECT_EQ(pipeline.Finish(), nullptr) << "an index outside the table";
}
