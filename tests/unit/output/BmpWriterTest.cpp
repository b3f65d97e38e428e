#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "codecs/output/BmpWriter.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"
#include "unit/output/OutputTestSupport.h"

namespace {

std::vector<std::uint8_t> BmpBytes(const TBitmap& bitmap) {
  TMemoryStream stream;
  SaveBitmapToStream(bitmap, stream);
  return stream.Bytes();
}

std::vector<TRGBQuad> Ramp(std::size_t entries) {
  std::vector<TRGBQuad> palette(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    palette[i] = TRGBQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0};
  }
  return palette;
}

struct LayoutCase {
  const char* name;
  TPixelFormat format;
  int width;
  int height;
  std::size_t paletteEntries;  // 0: the bitmap's own
  int bitsField;
  std::uint32_t compression;
  std::uint32_t colorsUsed;
  std::uint32_t pixelOffset;
  std::uint32_t rowSize;
};

// Header sizes and row padding for every depth; odd widths show the padding.
const LayoutCase kLayoutCases[] = {
    {"32 bit display, 100 x 50", TPixelFormat::pfDevice, 100, 50, 0, 32, 0, 0, 54, 400},
    {"32 bit, odd width", TPixelFormat::pf32bit, 7, 3, 0, 32, 0, 0, 54, 28},
    {"24 bit after a GIF export, 100 x 50", TPixelFormat::pf24bit, 100, 50, 0, 24, 0, 0, 54, 300},
    {"24 bit, 3 wide: 9 pixel bytes + 3 padding", TPixelFormat::pf24bit, 3, 2, 0, 24, 0, 0, 54, 12},
    {"16 bit 5-6-5 with masks", TPixelFormat::pf16bit, 5, 3, 0, 16, 3, 0, 66, 12},
    {"15 bit as 16 without masks", TPixelFormat::pf15bit, 5, 3, 0, 16, 0, 0, 54, 12},
    {"8 bit, full table", TPixelFormat::pf8bit, 5, 2, 256, 8, 0, 256, 54 + 1024, 8},
    {"8 bit, short table", TPixelFormat::pf8bit, 3, 2, 20, 8, 0, 20, 54 + 80, 4},
    {"4 bit, odd width", TPixelFormat::pf4bit, 9, 2, 16, 4, 0, 16, 54 + 64, 8},
    {"1 bit, 33 wide", TPixelFormat::pf1bit, 33, 2, 2, 1, 0, 2, 54 + 8, 8},
};

TEST(BmpWriter, HeadersAndRowSizesForEveryDepth) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(c.width, c.height, c.format);
    if (c.paletteEntries != 0) {
      bitmap.SetPalette(Ramp(c.paletteEntries));
    }
    const std::vector<std::uint8_t> bytes = BmpBytes(bitmap);
    const std::uint32_t imageSize = c.rowSize * std::uint32_t(c.height);

    ASSERT_EQ(bytes.size(), c.pixelOffset + imageSize);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(DWord(bytes, 2), bytes.size()) << "file size";
    EXPECT_EQ(DWord(bytes, 6), 0u) << "reserved";
    EXPECT_EQ(DWord(bytes, 10), c.pixelOffset);
    EXPECT_EQ(DWord(bytes, 14), 40u) << "info header size";
    EXPECT_EQ(std::int32_t(DWord(bytes, 18)), c.width);
    EXPECT_EQ(std::int32_t(DWord(bytes, 22)), c.height) << "positive: bottom-up";
    EXPECT_EQ(Word(bytes, 26), 1) << "planes";
    EXPECT_EQ(Word(bytes, 28), c.bitsField);
    EXPECT_EQ(DWord(bytes, 30), c.compression);
    EXPECT_EQ(DWord(bytes, 34), imageSize);
    EXPECT_EQ(DWord(bytes, 38), 0u);
    EXPECT_EQ(DWord(bytes, 42), 0u);
    EXPECT_EQ(DWord(bytes, 46), c.colorsUsed);
    EXPECT_EQ(DWord(bytes, 50), 0u) << "colours important";
    if (c.compression == 3) {
      EXPECT_EQ(DWord(bytes, 54), 0xF800u);
      EXPECT_EQ(DWord(bytes, 58), 0x07E0u);
      EXPECT_EQ(DWord(bytes, 62), 0x001Fu);
    }
    for (std::uint32_t i = 0; i < c.colorsUsed; ++i) {
      const TRGBQuad& entry = bitmap.Palette().at(i);
      const std::size_t at = 54 + 4 * i;
      EXPECT_EQ(bytes[at], entry.rgbBlue);
      EXPECT_EQ(bytes[at + 1], entry.rgbGreen);
      EXPECT_EQ(bytes[at + 2], entry.rgbRed);
      EXPECT_EQ(bytes[at + 3], 0);
    }
  }
}

// Restores the true-colour display when a test is done with another one.
class TDisplayDepth {
 public:
  explicit TDisplayDepth(int bitsPerPixel) {
    TDeviceFormat format;
    format.BitsPerPixel = bitsPerPixel;
    if (bitsPerPixel <= 8) format.Palette = Ramp(std::size_t(1) << bitsPerPixel);
    SetDeviceFormat(format);
  }
  ~TDisplayDepth() { SetDeviceFormat(TDeviceFormat{}); }
};

// A grab on a display of another depth: the BMP takes the display's depth.
TEST(BmpWriter, DeviceBitmapsOfOtherDisplays) {
  struct Case {
    int displayBits;
    int bitsField;
    std::uint32_t compression;
    std::uint32_t colorsUsed;
    std::uint32_t pixelOffset;
  };
  const Case cases[] = {
      {24, 24, 0, 0, 54}, {16, 16, 3, 0, 66}, {15, 16, 0, 0, 54}, {8, 8, 0, 256, 54 + 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayBits);
    TDisplayDepth display(c.displayBits);
    TBitmap bitmap(5, 3, TPixelFormat::pfDevice);
    const std::vector<std::uint8_t> bytes = BmpBytes(bitmap);
    EXPECT_EQ(Word(bytes, 28), c.bitsField);
    EXPECT_EQ(DWord(bytes, 30), c.compression);
    EXPECT_EQ(DWord(bytes, 46), c.colorsUsed);
    EXPECT_EQ(DWord(bytes, 10), c.pixelOffset);
    EXPECT_EQ(bytes.size(), c.pixelOffset + bitmap.RowStride() * 3);
  }
}

// An asymmetric picture: the top-left pixel must land in the last file row,
// blue first; any flip or red/blue swap shows.
TEST(BmpWriter, PixelsBottomRowFirstInBlueGreenRedOrder) {
  struct Case {
    const char* name;
    TPixelFormat format;
    std::vector<std::uint8_t> topLeft;  // the bytes of RGB(200, 100, 50)
  };
  const Case cases[] = {
      {"32 bit", TPixelFormat::pf32bit, {50, 100, 200}},
      {"24 bit", TPixelFormat::pf24bit, {50, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(3, 2, c.format);
    bitmap.SetPixel(0, 0, RGB(200, 100, 50));
    const std::vector<std::uint8_t> bytes = BmpBytes(bitmap);
    const std::size_t rowSize = bitmap.RowStride();
    const std::size_t lastRow = 54 + rowSize;
    EXPECT_TRUE(std::equal(c.topLeft.begin(), c.topLeft.end(), bytes.begin() + long(lastRow)));
    EXPECT_EQ(bytes[54], 0) << "bottom-left stays black";
    EXPECT_TRUE(std::equal(bytes.begin() + 54, bytes.end(), bitmap.Bits()));
  }
}

// Padding the bitmap leaves dirty is written as zeroes; the larger case
// spans several copy chunks.
TEST(BmpWriter, RowPaddingIsWrittenAsZeroes) {
  struct Case {
    int width;
    int height;
  };
  for (const Case& c : {Case{3, 2}, Case{1001, 700}}) {
    SCOPED_TRACE(c.width);
    TBitmap bitmap(c.width, c.height, TPixelFormat::pf24bit);
    for (int y = 0; y < c.height; ++y) {
      std::uint8_t* row = bitmap.ScanLine(y);
      for (std::size_t i = 0; i < bitmap.RowStride(); ++i) row[i] = std::uint8_t(y * 7 + i + 1);
    }
    const std::vector<std::uint8_t> bytes = BmpBytes(bitmap);
    const std::size_t rowSize = (std::size_t(c.width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(bytes.size(), 54u + rowSize * std::size_t(c.height));
    int wrong = 0;
    for (int fileRow = 0; fileRow < c.height; ++fileRow) {
      const std::uint8_t* row = bitmap.ScanLine(c.height - 1 - fileRow);
      const std::size_t at = 54 + std::size_t(fileRow) * rowSize;
      for (std::size_t i = 0; i < rowSize; ++i) {
        const std::uint8_t expected = i < std::size_t(c.width) * 3 ? row[i] : 0;
        wrong += bytes[at + i] != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The file in two parts, as the clipboard keeper serves it without a copy:
// the headers, then the bitmap's own memory where its rows are the file's.
TEST(BmpWriter, HeadersAndTheBitmapsOwnRowsMakeTheFile) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(c.width, c.height, c.format);
    if (c.paletteEntries != 0) bitmap.SetPalette(Ramp(c.paletteEntries));
    const std::vector<std::uint8_t> file = BmpBytes(bitmap);
    const std::vector<std::uint8_t> headers = BmpHeadersOf(bitmap);
    ASSERT_EQ(headers.size(), c.pixelOffset);
    EXPECT_TRUE(std::equal(headers.begin(), headers.end(), file.begin()));
    ASSERT_TRUE(BmpRowsAreTheBitmaps(bitmap));
    EXPECT_EQ(std::memcmp(file.data() + headers.size(), bitmap.Bits(), bitmap.ImageSize()), 0);
  }
  TBitmap dirty(3, 2, TPixelFormat::pf24bit);
  dirty.ScanLine(1)[10] = 1;  // padding
  EXPECT_FALSE(BmpRowsAreTheBitmaps(dirty));
}

// The 32-bit size fields would wrap: a clear error, not a corrupt file.
TEST(BmpWriter, FileBeyondFourGibibytesIsRefused) {
  EXPECT_NO_THROW(BmpLayoutFor(32767, 32767, 32, 0));  // 4 294 705 156 + 54 bytes
  EXPECT_THROW(BmpLayoutFor(32768, 32768, 32, 0), EInvalidGraphic);
  EXPECT_THROW(BmpLayoutFor(65536, 65536, 8, 256), EInvalidGraphic);
  EXPECT_THROW(BmpLayoutFor(4, 4, 2, 4), EInvalidGraphic) << "no 2-bit BMP";
}

// A full disk must never give a truncated file reported as saved: a write
// refused part-way raises.
TEST(BmpWriter, RefusedWriteRaises) {
  struct TFullAfter : TMemoryStream {
    void WriteBuffer(const void* data, std::size_t count) override {
      if (Size() + count > 100) throw EWriteError("full", TFileErrorCause::DiskFull);
      TMemoryStream::WriteBuffer(data, count);
    }
  } stream;
  TBitmap bitmap(64, 64, TPixelFormat::pf32bit);
  EXPECT_THROW(SaveBitmapToStream(bitmap, stream), EWriteError);
}

}  // namespace
