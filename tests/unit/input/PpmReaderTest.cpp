#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/input/InputImage.h"
#include "codecs/input/RgbRow.h"
#include "gfx/Bitmap.h"
#include "unit/output/OutputTestSupport.h"

namespace {

// A distinct colour for every pixel, so a swapped channel, a shifted pixel or
// a misplaced row shows at once.
TColor ColorAt(int x, int y) { return RGB((x * 7 + y) & 0xFF, (x >> 5) ^ (y * 3), 200 - y % 200); }

std::vector<std::uint8_t> Ppm(int width, int height) {
  const std::string header =
      "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<std::uint8_t> file(header.begin(), header.end());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor color = ColorAt(x, y);
      file.push_back(GetRValue(color));
      file.push_back(GetGValue(color));
      file.push_back(GetBValue(color));
    }
  }
  return file;
}

// Widths on both sides of the four-pixel steps of the row conversion and its
// tail; sizes whose rows straddle the read buffer's refills; a row longer
// than the whole read buffer.
TEST(PpmReader, EveryPixelLandsInItsPlace) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  const Case cases[] = {
      {"one pixel", 1, 1},
      {"five pixels: all in the plain tail", 5, 3},
      {"six pixels: one shuffled step", 6, 3},
      {"seven pixels", 7, 2},
      {"ten pixels: two steps and a tail of two", 10, 2},
      {"rows straddle the buffer refills", 1001, 90},
      {"a row longer than the read buffer", 30001, 2},
  };
  TScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("in.ppm");
    WriteAll(path, Ppm(c.width, c.height));
    const TBitmap bitmap = ReadImageFile(path);
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint8_t* pixel = bitmap.ScanLine(y) + 4 * x;
        const TColor color = ColorAt(x, y);
        if (pixel[0] != GetBValue(color) || pixel[1] != GetGValue(color) ||
            pixel[2] != GetRValue(color) || pixel[3] != 0) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The row conversion reads nothing past the row's last byte and writes
// nothing past its last pixel (the sanitizers watch the exact-size buffers).
TEST(PpmReader, RowConversionStaysInsideItsRows) {
  for (int width = 1; width <= 40; ++width) {
    SCOPED_TRACE(width);
    std::vector<std::uint8_t> rgb(std::size_t(width) * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = std::uint8_t(i + 1);
    std::vector<std::uint8_t> bgrx(std::size_t(width) * 4 + 4, 0xEE);
    ConvertRgbToBgrx(rgb.data(), bgrx.data(), width);
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(bgrx[4 * x], rgb[3 * x + 2]);
      ASSERT_EQ(bgrx[4 * x + 1], rgb[3 * x + 1]);
      ASSERT_EQ(bgrx[4 * x + 2], rgb[3 * x]);
      ASSERT_EQ(bgrx[4 * x + 3], 0);
    }
    EXPECT_EQ(bgrx[4 * width], 0xEE) << "written past the last pixel";
  }
}

}  // namespace
