#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/input/InputImage.h"
#include "gfx/Bitmap.h"
#include "unit/input/InputTestFiles.h"
#include "unit/output/OutputTestSupport.h"

using namespace input_test;

namespace {

struct GoodCase {
  const char* name;
  std::vector<std::uint8_t> file;
};

std::vector<GoodCase> GoodInputs() {
  const std::vector<std::uint8_t> palette = {0, 0, 255, 0,   0,   255, 0, 0, 255,
                                             0, 0, 0,   255, 255, 255, 0};  // red green blue white
  return {
      {"PPM with a header comment", Ppm2x2()},
      {"BMP 24 bit, bottom-up, padded rows",
       Bmp(2, 2, 24, 0, {}, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})},
      {"BMP 32 bit, top-down",
       Bmp(2, -2, 32, 0, {}, {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9})},
      {"BMP 16 bit 5-6-5 bit fields",
       Bmp(2, 2, 16, 3, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
           {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07})},
      {"BMP 16 bit 5-5-5 without masks",
       Bmp(2, 2, 16, 0, {}, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03})},
      {"BMP 8 bit with a short colour table",
       Bmp(2, 2, 8, 0, palette, {2, 3, 0, 0, 0, 1, 0, 0}, 4)},
      {"BMP 4 bit", Bmp(2, 2, 4, 0, palette, {0x23, 0, 0, 0, 0x01, 0, 0, 0}, 4)},
      {"BMP 8 bit run-length", Bmp(2, 2, 8, 1, palette, {1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1}, 4)},
      {"BMP 4 bit run-length", Bmp(2, 2, 4, 2, palette, {2, 0x23, 0, 0, 2, 0x01, 0, 1}, 4)},
  };
}

TEST(InputImage, ReadsEveryFormatAsA32BitRegion) {
  TScratchFolder folder;
  for (const GoodCase& c : GoodInputs()) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("in");
    WriteAll(path, c.file);
    const TBitmap bitmap = ReadImageFile(path);
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(0, 0), kPicture[0]);
    EXPECT_EQ(bitmap.Pixel(1, 0), kPicture[1]);
    EXPECT_EQ(bitmap.Pixel(0, 1), kPicture[2]);
    EXPECT_EQ(bitmap.Pixel(1, 1), kPicture[3]);
  }
}

TEST(InputImage, ReadsACoreHeaderOneBitBmp) {
  TScratchFolder folder;
  std::vector<std::uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 12 + 6, 0, 0, 0};
  PutDWord(file, 12);  // core header: 16-bit sizes, 3-byte colour entries
  PutWord(file, 2);
  PutWord(file, 2);
  PutWord(file, 1);
  PutWord(file, 1);
  file = file + std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255};        // black, white
  file = file + std::vector<std::uint8_t>{0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row first
  WriteAll(folder.File("in.bmp"), file);
  const TBitmap bitmap = ReadImageFile(folder.File("in.bmp"));
  EXPECT_EQ(bitmap.Pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(bitmap.Pixel(1, 0), clBlack);
  EXPECT_EQ(bitmap.Pixel(0, 1), clBlack);
  EXPECT_EQ(bitmap.Pixel(1, 1), RGB(255, 255, 255));
}

// Absolute mode with its padding byte, a delta, and skipped pixels, which
// take colour 0 of the table (red here).
TEST(InputImage, ReadsRunLengthAbsoluteModeAndDeltas) {
  TScratchFolder folder;
  const std::vector<std::uint8_t> palette = {0, 0, 255, 0,   0,   255, 0, 0, 255,
                                             0, 0, 0,   255, 255, 255, 0};  // red green blue white
  const std::vector<std::uint8_t> data = {
      0, 3, 1, 2, 3, 0,  // bottom row: literals green, blue, white, one padding byte
      1, 0, 0, 0,        // then one red; end of line
      0, 2, 2, 0,        // top row: two pixels to the right
      2, 1, 0, 1};       // two green; end of bitmap
  WriteAll(folder.File("in.bmp"), Bmp(4, 2, 8, 1, palette, data, 4));
  const TBitmap bitmap = ReadImageFile(folder.File("in.bmp"));
  const TColor red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  const std::vector<TColor> expected = {red, red, green, green, green, blue, RGB(255, 255, 255),
                                        red};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bitmap.Pixel(i % 4, i / 4), expected[std::size_t(i)]) << i;
  }
}

}  // namespace
