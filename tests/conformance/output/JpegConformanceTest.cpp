#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "codecs/output/JpegImage.h"
#include "conformance/common/FixtureImages.h"
#include "conformance/common/ReferenceTools.h"
#include "gfx/Bitmap.h"
#include "support/ReferenceDecoders.h"

namespace {

std::string JpegOf(const TBitmap& bitmap) {
  TJPEGImage image;
  image.Assign(bitmap);
  const std::vector<std::uint8_t>& bytes = image.Data()->Data.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// What cjpeg writes for the same pixels with the same settings.
std::string CjpegOf(const TConformanceFolder& folder, const TRgbImage& image) {
  const std::string ppm = folder.File("in.ppm");
  const std::string jpg = folder.File("cjpeg.jpg");
  WritePpm(image, ppm);
  const std::string command = "/usr/bin/cjpeg -quality 90 -dct float -baseline -outfile " +
                              ShellQuoted(jpg) + " " + ShellQuoted(ppm);
  if (!RunCommand(command)) {
    throw std::runtime_error("cjpeg failed");
  }
  return ReadFileBytes(jpg);
}

TRgbImage DecodedByLibjpeg(const std::string& jpeg) {
  TDecodedImage decoded = DecodeJpeg(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
  TRgbImage image;
  image.Width = decoded.Width;
  image.Height = decoded.Height;
  image.Samples = std::move(decoded.Samples);
  return image;
}

double Psnr(const TRgbImage& a, const TRgbImage& b) {
  double squares = 0;
  for (std::size_t i = 0; i < a.Samples.size(); ++i) {
    const double difference = double(a.Samples[i]) - double(b.Samples[i]);
    squares += difference * difference;
  }
  const double meanSquare = squares / double(a.Samples.size());
  return 10 * std::log10(255.0 * 255.0 / meanSquare);
}

TEST(JpegConformance, PhotoDecodesAtLeast38Decibels) {
  const TRgbImage photo = LoadPng(FixturePath("photo-1080p.png"));
  const TRgbImage decoded = DecodedByLibjpeg(JpegOf(BitmapOf(photo)));
  ASSERT_EQ(decoded.Width, photo.Width);
  ASSERT_EQ(decoded.Height, photo.Height);
  const double psnr = Psnr(photo, decoded);
  RecordProperty("psnr_db", std::to_string(psnr));
  EXPECT_GE(psnr, 38.0);
}

TEST(JpegConformance, FixturesAreByteIdenticalToCjpeg) {
  TConformanceFolder folder;
  for (const char* name : {"photo-1080p.png", "desktop-1080p.png"}) {
    SCOPED_TRACE(name);
    const TRgbImage image = LoadPng(FixturePath(name));
    EXPECT_TRUE(JpegOf(BitmapOf(image)) == CjpegOf(folder, image));
  }
}

// Seeded random sizes from 2 to 300 both ways (partial MCUs at every edge),
// noise and flat content.
TEST(JpegConformance, RandomRegionsAreByteIdenticalToCjpeg) {
  TConformanceFolder folder;
  std::mt19937 random(24122026);
  std::uniform_int_distribution<int> size(2, 300);
  for (int round = 0; round < 16; ++round) {
    const int width = round == 0 ? 2 : size(random);
    const int height = round == 0 ? 2 : size(random);
    const bool flat = round % 4 == 3;
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                 (flat ? ", flat" : ", noise"));
    const TRgbImage image = RandomImage(random, width, height, flat);
    EXPECT_TRUE(JpegOf(BitmapOf(image)) == CjpegOf(folder, image));
  }
}

// The whole tool: the same PPM through framlet-encode and through cjpeg.
TEST(JpegConformance, EncodeToolMatchesCjpegOnThePhoto) {
  TConformanceFolder folder;
  const TRgbImage photo = LoadPng(FixturePath("photo-1080p.png"));
  const std::string expected = CjpegOf(folder, photo);  // leaves in.ppm behind
  const std::string out = folder.File("tool.jpg");
  ASSERT_TRUE(RunCommand(std::string(FRAMLET_ENCODE_TOOL) + " jpg " +
                         ShellQuoted(folder.File("in.ppm")) + " " + ShellQuoted(out)));
  EXPECT_TRUE(ReadFileBytes(out) == expected);
}

}  // namespace
