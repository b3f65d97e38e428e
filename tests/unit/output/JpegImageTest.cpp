#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "codecs/output/JpegError.h"
#include "codecs/output/JpegImage.h"
#include "codecs/output/LibJpeg.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "support/ReferenceDecoders.h"
#include "unit/output/OutputTestSupport.h"

namespace {

// Top half red, bottom half blue, left column green: shows flips and swaps.
TBitmap Picture(int width, int height, TPixelFormat format) {
  TBitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor color = x == 0           ? RGB(0, 255, 0)
                           : y < height / 2 ? RGB(255, 0, 0)
                                            : RGB(0, 0, 255);
      bitmap.SetPixel(x, y, color);
    }
  }
  return bitmap;
}

std::vector<std::uint8_t> JpegBytes(const TBitmap& bitmap) {
  TJPEGImage image;
  image.Assign(bitmap);
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

struct Segment {
  std::uint8_t marker;
  std::vector<std::uint8_t> body;  // without the length field
};

// The marker segments from SOI up to and including SOS.
std::vector<Segment> HeaderSegments(const std::vector<std::uint8_t>& jpeg) {
  std::vector<Segment> segments;
  std::size_t at = 2;
  segments.push_back({0xD8, {}});
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    const std::size_t length = std::size_t(jpeg[at + 2] << 8 | jpeg[at + 3]);
    segments.push_back({marker, std::vector<std::uint8_t>(jpeg.begin() + long(at + 4),
                                                          jpeg.begin() + long(at + 2 + length))});
    at += 2 + length;
    if (marker == 0xDA) break;
  }
  return segments;
}

// Annex K example tables in natural order, and the zigzag order DQT uses.
constexpr std::array<int, 64> kLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
constexpr std::array<int, 64> kZigzagToNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int ScaledForQuality90(int entry) { return std::min(255, std::max(1, (entry * 20 + 50) / 100)); }

TEST(JpegImage, StartsWithTheJfifApp0) {
  const std::vector<std::uint8_t> jpeg = JpegBytes(Picture(16, 8, TPixelFormat::pfDevice));
  const std::vector<std::uint8_t> expected = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10,
                                              'J',  'F',  'I',  'F',  0x00,  // SOI, APP0, length 16
                                              0x01, 0x01,                    // version 1.01
                                              0x00, 0x00, 0x01, 0x00, 0x01,  // no unit, density 1:1
                                              0x00, 0x00};                   // no thumbnail
  ASSERT_GE(jpeg.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), jpeg.begin()));
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9) << "EOI";
}

TEST(JpegImage, BaselineMarkersTablesAndSampling) {
  const std::vector<std::uint8_t> jpeg = JpegBytes(Picture(33, 17, TPixelFormat::pfDevice));
  const std::vector<Segment> segments = HeaderSegments(jpeg);
  std::vector<std::uint8_t> markers;
  for (const Segment& segment : segments) markers.push_back(segment.marker);
  // SOI APP0 DQT DQT SOF0 DHT x4 SOS: no comment, no Adobe marker, no DRI.
  EXPECT_EQ(markers, (std::vector<std::uint8_t>{0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4,
                                                0xC4, 0xDA}));
  ASSERT_EQ(segments.size(), 10u);

  const std::array<const std::array<int, 64>*, 2> tables = {&kLuminance, &kChrominance};
  for (int table = 0; table < 2; ++table) {
    SCOPED_TRACE(table);
    const std::vector<std::uint8_t>& dqt = segments[2 + table].body;
    ASSERT_EQ(dqt.size(), 65u);
    EXPECT_EQ(dqt[0], table) << "8-bit precision, table id";
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(dqt[1 + i], ScaledForQuality90((*tables[table])[kZigzagToNatural[i]])) << i;
    }
  }
  EXPECT_EQ(segments[2].body[1], 3) << "(16 x 20 + 50) div 100";

  const std::vector<std::uint8_t>& sof = segments[4].body;
  const std::vector<std::uint8_t> expectedSof = {8, 0,    17, 0, 33, 3,  // precision, height, width
                                                 1, 0x22, 0,             // Y: 2 x 2, table 0
                                                 2, 0x11, 1,             // Cb: 1 x 1, table 1
                                                 3, 0x11, 1};            // Cr: 1 x 1, table 1
  EXPECT_EQ(sof, expectedSof);
}

// Decodes with libjpeg and returns the colour at (x, y).
TColor DecodedPixel(const std::vector<std::uint8_t>& jpeg, int x, int y) {
  return DecodeJpeg(jpeg).Pixel(x, y);
}

// Rows go top to bottom and samples as red, green, blue, from every depth
// (the others through a 24-bit copy), and 24 and 32 bits give one file.
TEST(JpegImage, EveryDepthGivesTheSamePicture) {
  const std::vector<std::uint8_t> reference = JpegBytes(Picture(32, 32, TPixelFormat::pf32bit));
  EXPECT_GT(GetRValue(DecodedPixel(reference, 20, 2)), 200);
  EXPECT_GT(GetBValue(DecodedPixel(reference, 20, 29)), 200);
  EXPECT_GT(GetGValue(DecodedPixel(reference, 0, 2)), 150);

  struct Case {
    const char* name;
    TPixelFormat format;
  };
  const Case cases[] = {{"device", TPixelFormat::pfDevice},
                        {"24 bit", TPixelFormat::pf24bit},
                        {"16 bit", TPixelFormat::pf16bit},
                        {"15 bit", TPixelFormat::pf15bit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JpegBytes(Picture(32, 32, c.format)), reference);  // the colours are exact in each
  }
}

std::vector<std::uint8_t> Saved(const TJPEGImage& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

TEST(JpegImage, SecondSaveWritesTheSameBytesWithoutCompressingAgain) {
  TJPEGImage image;
  image.Assign(Picture(40, 30, TPixelFormat::pfDevice));
  const TJPEGData* data = image.Data();
  ASSERT_NE(data, nullptr);
  const std::vector<std::uint8_t> first = Saved(image);
  EXPECT_EQ(Saved(image), first);
  EXPECT_EQ(image.Data(), data) << "the same compressed data object";
  EXPECT_EQ(first, data->Data.Bytes());

  // A new Assign replaces the data: nothing of the earlier bitmap survives.
  image.Assign(Picture(8, 8, TPixelFormat::pfDevice));
  EXPECT_NE(Saved(image), first);
  EXPECT_EQ(Saved(image), JpegBytes(Picture(8, 8, TPixelFormat::pfDevice)));
}

TEST(JpegImage, BitmapWithoutPixelsGivesAnEmptyFile) {
  TJPEGImage image;
  image.Assign(TBitmap(0, 5, TPixelFormat::pfDevice));
  EXPECT_TRUE(Saved(image).empty());
}

TEST(JpegImage, LibjpegErrorRaisesEjpegWithItsCode) {
  EXPECT_STREQ(EJPEG(42).what(), "JPEG-Fehler #42");

  TBitmap tooWide(JPEG_MAX_DIMENSION + 1, 1, TPixelFormat::pf24bit);
  TJPEGImage image;
  image.Assign(Picture(4, 4, TPixelFormat::pfDevice));
  try {
    image.Assign(tooWide);
    FAIL() << "no EJPEG";
  } catch (const EJPEG& error) {
    EXPECT_EQ(error.MessageCode(), JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(std::string(error.what()), "JPEG-Fehler #" + std::to_string(JERR_IMAGE_TOO_BIG));
  }
  EXPECT_EQ(image.Data(), nullptr) << "a failed Assign leaves no data of the earlier bitmap";
}

TEST(JpegImage, WriteFailuresOfTheStreamPassThrough) {
  // A stream that refuses every write, as a full disk does.
  struct TRefusingStream : TMemoryStream {
    void WriteBuffer(const void*, std::size_t) override {
      throw EWriteError("full", TFileErrorCause::DiskFull);
    }
  } stream;
  TJPEGImage image;
  image.Assign(Picture(8, 8, TPixelFormat::pfDevice));
  EXPECT_THROW(image.SaveToStream(stream), EWriteError);
}

}  // namespace
