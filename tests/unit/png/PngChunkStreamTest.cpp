// The container: signature, chunk framing, which chunks appear and in what
// order, the header bytes, and the errors of the chunk family.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "PngTestSupport.h"
#include "codecs/png/PngCrc.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngImage.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes Signature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Accepts `room` bytes, then fails as a full disk would.
class TFullDiskStream : public TStream {
 public:
  explicit TFullDiskStream(std::size_t room) : room_(room) {}
  void WriteBuffer(const void*, std::size_t count) override {
    if (count > room_) throw EWriteError("disk full");
    room_ -= count;
    written_ += count;
  }
  void ReadBuffer(void*, std::size_t) override { throw EReadError("write only"); }
  std::size_t Read(void*, std::size_t) override { return 0; }
  std::uint64_t Position() const override { return written_; }
  void SetPosition(std::uint64_t) override {}
  std::uint64_t Size() const override { return written_; }

 private:
  std::size_t room_;
  std::size_t written_ = 0;
};

TEST(PngCrc, MatchesTheStandardCheckValues) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(Crc32(iend, 4), 0xAE426082u);
  // A running register gives the same result in pieces.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(check.data());
  EXPECT_EQ(UpdateCrc32(UpdateCrc32(0xFFFFFFFFu, bytes, 4), bytes + 4, 5) ^ 0xFFFFFFFFu,
            0xCBF43926u);
}

TEST(PngCrc, LongBlocksAgreeWithTheBitwiseDefinition) {
  std::vector<std::uint8_t> data(1000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 131 + (i >> 4));
  std::uint32_t reference = 0xFFFFFFFFu;
  for (std::uint8_t byte : data) {
    reference ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      reference = (reference & 1) ? 0xEDB88320u ^ (reference >> 1) : reference >> 1;
  }
  reference ^= 0xFFFFFFFFu;
  EXPECT_EQ(Crc32(data.data(), data.size()), reference);
  // Split at odd places: the eight-byte steps and the byte tail meet anywhere.
  for (std::size_t split :
       {std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(13), std::size_t(999)}) {
    SCOPED_TRACE(split);
    const std::uint32_t head = UpdateCrc32(0xFFFFFFFFu, data.data(), split);
    EXPECT_EQ(UpdateCrc32(head, data.data() + split, data.size() - split) ^ 0xFFFFFFFFu, reference);
  }
}

TEST(PngEmitChunk, FramesLengthTypeDataAndCrcBigEndian) {
  TMemoryStream stream;
  const std::uint8_t data[] = {1, 2, 3};
  EmitChunk(stream, ChunkTypeCodeOf("tEXt"), data, 3);
  const std::uint8_t crcInput[] = {'t', 'E', 'X', 't', 1, 2, 3};
  const std::uint32_t crc = Crc32(crcInput, sizeof crcInput);
  const Bytes expected = {0,
                          0,
                          0,
                          3,
                          't',
                          'E',
                          'X',
                          't',
                          1,
                          2,
                          3,
                          std::uint8_t(crc >> 24),
                          std::uint8_t(crc >> 16),
                          std::uint8_t(crc >> 8),
                          std::uint8_t(crc)};
  EXPECT_EQ(stream.Bytes(), expected);
}

TEST(PngObject, NeverAssignedWritesTheSignatureAlone) {
  TPNGObject png;
  EXPECT_EQ(SavedBytes(png), Signature);
}

TEST(PngObject, TruecolourImageHasHeaderImageDataAndEndOnly) {
  TPNGObject png;
  png.Assign(PatternBitmap(7, 5, TPixelFormat::pf32bit));
  const Bytes file = SavedBytes(png);
  ASSERT_TRUE(std::equal(Signature.begin(), Signature.end(), file.begin()));
  const std::vector<TParsedChunk> chunks = ParseChunks(file);
  EXPECT_EQ(ChunkTypes(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  for (const TParsedChunk& chunk : chunks)
    EXPECT_EQ(chunk.StoredCrc, chunk.ComputedCrc) << chunk.Type;

  // IHDR: 25 bytes in the file, its CRC over "IHDR" and the 13 data bytes.
  const Bytes ihdr(file.begin() + 8, file.begin() + 8 + 25);
  const Bytes expectedHead = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0,
                              7, 0, 0, 0,  5,   8,   2,   0,   0, 0};
  EXPECT_EQ(Bytes(ihdr.begin(), ihdr.begin() + 21), expectedHead);
  EXPECT_EQ(BigEndian32(&ihdr[21]), Crc32(&ihdr[4], 17));

  const Bytes iend = {0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  EXPECT_EQ(Bytes(file.end() - 12, file.end()), iend);
}

TEST(PngObject, HeaderAndPaletteFollowTheBitmapDepth) {
  struct Case {
    const char* name;
    TPixelFormat format;
    int bitDepth;
    int colourType;
    std::size_t paletteBytes;  // 0: no PLTE
  };
  const Case cases[] = {
      {"1 bit: indexed, 2 entries", TPixelFormat::pf1bit, 1, 3, 6},
      {"4 bits: indexed, 16 entries", TPixelFormat::pf4bit, 4, 3, 48},
      {"8 bits: indexed, 256 entries", TPixelFormat::pf8bit, 8, 3, 768},
      {"15 bits: truecolour", TPixelFormat::pf15bit, 8, 2, 0},
      {"16 bits: truecolour", TPixelFormat::pf16bit, 8, 2, 0},
      {"24 bits: truecolour", TPixelFormat::pf24bit, 8, 2, 0},
      {"32 bits: truecolour", TPixelFormat::pf32bit, 8, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPNGObject png;
    png.Assign(PatternBitmap(3, 2, c.format));
    const std::vector<TParsedChunk> chunks = ParseChunks(SavedBytes(png));
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].Data[8], c.bitDepth);
    EXPECT_EQ(chunks[0].Data[9], c.colourType);
    if (c.paletteBytes == 0) {
      EXPECT_EQ(ChunkTypes(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    } else {
      EXPECT_EQ(ChunkTypes(chunks), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
      EXPECT_EQ(chunks[1].Data.size(), c.paletteBytes);
    }
  }
}

TEST(PngObject, PaletteIsWrittenRedGreenBlue) {
  TBitmap bitmap(2, 2, TPixelFormat::pf1bit);
  bitmap.SetPalette({TRGBQuad{10, 20, 30, 99}, TRGBQuad{40, 50, 60, 99}});
  TPNGObject png;
  png.Assign(bitmap);
  const std::vector<TParsedChunk> chunks = ParseChunks(SavedBytes(png));
  ASSERT_EQ(chunks[1].Type, "PLTE");
  EXPECT_EQ(chunks[1].Data, (Bytes{30, 20, 10, 60, 50, 40}));
}

TEST(PngObject, DevicePixelFormatUsesTheDisplayDepth) {
  const TDeviceFormat saved = DeviceFormat();
  SetDeviceFormat(TDeviceFormat{8, {}});
  TBitmap eightBit(4, 4, TPixelFormat::pfDevice);
  SetDeviceFormat(TDeviceFormat{32, {}});
  TBitmap thirtyTwoBit(4, 4, TPixelFormat::pfDevice);
  SetDeviceFormat(saved);

  TPNGObject png;
  png.Assign(eightBit);
  std::vector<TParsedChunk> chunks = ParseChunks(SavedBytes(png));
  EXPECT_EQ(chunks[0].Data[9], 3);
  EXPECT_EQ(chunks[1].Data.size(), 768u);
  png.Assign(thirtyTwoBit);
  chunks = ParseChunks(SavedBytes(png));
  EXPECT_EQ(chunks[0].Data[9], 2);
}

TEST(PngObject, NextAssignReplacesEveryChunk) {
  TPNGObject png;
  png.Assign(PatternBitmap(9, 9, TPixelFormat::pf8bit));
  png.Assign(PatternBitmap(4, 3, TPixelFormat::pf24bit));
  const std::vector<TParsedChunk> chunks = ParseChunks(SavedBytes(png));
  EXPECT_EQ(ChunkTypes(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(BigEndian32(&chunks[0].Data[0]), 4u);
  EXPECT_EQ(BigEndian32(&chunks[0].Data[4]), 3u);
}

TEST(PngObject, SavingTwiceWritesTheSameBytes) {
  TPNGObject png;
  png.Assign(PatternBitmap(33, 17, TPixelFormat::pf4bit));
  const Bytes first = SavedBytes(png);
  EXPECT_EQ(SavedBytes(png), first);
}

TEST(PngObject, TwoBitHeaderIsWrittenWithDepthFourAndKeepsIt) {
  TPNGObject png;
  png.Assign(PatternBitmap(5, 3, TPixelFormat::pf4bit));
  TChunkIHDR& header = png.Header();
  header.BitDepth = 2;  // as a 2-bit display's bitmap gives; the store holds 4-bit indices
  const Bytes first = SavedBytes(png);
  EXPECT_EQ(ParseChunks(first)[0].Data[8], 4);
  EXPECT_EQ(header.BitDepth, 4);
  EXPECT_EQ(SavedBytes(png), first);
}

TEST(PngObject, InterlaceByteComesFromTheImageSetting) {
  TPNGObject png;
  png.Assign(PatternBitmap(3, 3, TPixelFormat::pf24bit));
  png.Header().InterlaceMethod = 1;  // the header's own value is not the one written
  EXPECT_EQ(ParseChunks(SavedBytes(png))[0].Data[12], 0);
  png.SetInterlaceMode(1);
  EXPECT_EQ(ParseChunks(SavedBytes(png))[0].Data[12], 1);
}

TEST(PngObject, SettingsHaveTheirDefaultsAndThePayloadFloor) {
  TPNGObject png;
  EXPECT_EQ(png.FilterSet(), 0x02);
  EXPECT_EQ(png.DeflateLevel(), 7);
  EXPECT_EQ(png.MaxIdatPayload(), 65535);
  EXPECT_EQ(png.InterlaceMode(), 0);
  png.SetMaxIdatPayload(100);
  EXPECT_EQ(png.MaxIdatPayload(), 65535);
  png.SetMaxIdatPayload(-5);
  EXPECT_EQ(png.MaxIdatPayload(), 65535);
  png.SetMaxIdatPayload(70000);
  EXPECT_EQ(png.MaxIdatPayload(), 70000);
}

TEST(PngObject, EmptyBitmapRaisesAndKeepsTheImage) {
  TPNGObject png;
  png.Assign(PatternBitmap(3, 3, TPixelFormat::pf24bit));
  const Bytes before = SavedBytes(png);
  for (const TBitmap& empty :
       {TBitmap(0, 5, TPixelFormat::pf24bit), TBitmap(5, 0, TPixelFormat::pf24bit)}) {
    EXPECT_THROW(png.Assign(empty), EPNGNoImageData);
    EXPECT_EQ(SavedBytes(png), before);
  }
}

TEST(PngObject, UnknownInterlaceModeRaisesInsteadOfWritingABrokenFile) {
  TPNGObject png;
  png.Assign(PatternBitmap(3, 3, TPixelFormat::pf24bit));
  png.SetInterlaceMode(2);
  TMemoryStream stream;
  EXPECT_THROW(png.SaveToStream(stream), EPNGUnknownInterlace);
}

TEST(PngObject, OperationsNeedingTheHeaderRaiseWithoutOne) {
  TPNGObject png;
  EXPECT_THROW(png.Header(), EPNGHeaderNotPresent);
  png.ChunkList().Add(std::make_unique<TChunkIDAT>(png));
  TMemoryStream stream;
  try {
    png.SaveToStream(stream);
    FAIL() << "no exception";
  } catch (const EPNGHeaderNotPresent& error) {
    EXPECT_STREQ(error.what(),
                 "This operation is not valid because the current image contains no valid header.");
  }
}

TEST(PngObject, CopyChunkOfAnotherClassRaises) {
  TPNGObject png;
  TChunkIHDR header(png);
  TChunkPLTE palette(png);
  TChunkIEND end(png);
  EXPECT_THROW(header.CopyChunk(end), EPngError);
  try {
    palette.CopyChunk(header);
    FAIL() << "no exception";
  } catch (const EPngError& error) {
    EXPECT_STREQ(error.what(), "The chunks must be compatible to be assigned.");
  }
}

TEST(PngObject, AssignFromAnotherImageCopiesSettingsAndChunks) {
  TPNGObject source;
  TBitmap bitmap = PatternBitmap(6, 4, TPixelFormat::pf8bit);
  bitmap.Transparent = true;
  bitmap.TransparentColor = ColorOf(bitmap.Palette()[3]);
  source.Assign(bitmap);
  source.SetFilterSet(PngAllFilters);
  source.SetDeflateLevel(9);
  TPNGObject copy;
  copy.Assign(source);
  EXPECT_EQ(copy.FilterSet(), PngAllFilters);
  EXPECT_EQ(copy.DeflateLevel(), 9);
  EXPECT_EQ(SavedBytes(copy), SavedBytes(source));
}

TEST(PngChunkList, OutOfRangeIndicesAreHarmlessAndRemoveTakesTheLastOccurrence) {
  TPNGObject png;
  TPNGList& list = png.ChunkList();
  EXPECT_EQ(list.Item(0), nullptr);
  EXPECT_EQ(list.Item(-1), nullptr);
  list.SetItem(3, std::make_unique<TChunkIEND>(png));
  EXPECT_EQ(list.Count(), 0);
  TChunk& first = list.Add(std::make_unique<TChunkIHDR>(png));
  TChunk& second = list.Add(std::make_unique<TChunkIEND>(png));
  std::unique_ptr<TChunk> removed = list.RemoveItem(&first);
  EXPECT_EQ(removed.get(), &first);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0), &second);
  EXPECT_EQ(list.RemoveItem(&first), nullptr);
}

TEST(PngObject, ShortWriteRaisesFromTheStream) {
  TPNGObject png;
  png.Assign(PatternBitmap(40, 40, TPixelFormat::pf32bit));
  const std::size_t full = SavedBytes(png).size();
  for (std::size_t room : {std::size_t(0), std::size_t(8), std::size_t(30), full - 1}) {
    SCOPED_TRACE(room);
    TFullDiskStream stream(room);
    EXPECT_THROW(png.SaveToStream(stream), EWriteError);
  }
}

}  // namespace
