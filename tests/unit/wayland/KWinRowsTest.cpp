// KWin's raw pixels in each QImage format it may send, turned into the
// snapshot's blue, green, red, 0; a pixel that is not opaque is shown over
// black.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wayland/WaylandKWinCapture.h"

namespace {

TEST(KWinRows, EachFormatGivesBlueGreenRedZero) {
  // Two pixels: an opaque one (red 0x30, green 0x20, blue 0x10) and one of
  // alpha 0x80 whose channels are 0xFF where not premultiplied.
  const struct {
    const char* Name;
    std::uint32_t Format;
    std::vector<std::uint8_t> Source;
    std::vector<std::uint8_t> Expected;
  } cases[] = {
      {"RGB32",
       4,
       {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF},
       {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}},
      {"ARGB32 (over black)",
       5,
       {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x80},
       {0x10, 0x20, 0x30, 0, 0x80, 0x80, 0x80, 0}},
      {"ARGB32 premultiplied",
       6,
       {0x10, 0x20, 0x30, 0xFF, 0x80, 0x80, 0x80, 0x80},
       {0x10, 0x20, 0x30, 0, 0x80, 0x80, 0x80, 0}},
      {"RGB888",
       13,
       {0x30, 0x20, 0x10, 0x60, 0x50, 0x40},
       {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}},
      {"RGBX8888",
       16,
       {0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0xFF},
       {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}},
      {"RGBA8888 (over black)",
       17,
       {0x30, 0x20, 0x10, 0xFF, 0xFF, 0x00, 0xFF, 0x80},
       {0x10, 0x20, 0x30, 0, 0x80, 0x00, 0x80, 0}},
      {"RGBA8888 premultiplied",
       18,
       {0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0x80},
       {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    ASSERT_EQ(KWinBytesPerPixel(row.Format) * 2, int(row.Source.size()));
    std::vector<std::uint8_t> target(8, 0xEE);
    ConvertKWinRow(row.Format, row.Source.data(), target.data(), 2);
    EXPECT_EQ(target, row.Expected);
  }
  // Formats KWin might send that the capture does not read.
  for (const std::uint32_t other : {0u, 3u, 7u, 11u, 24u}) EXPECT_EQ(KWinBytesPerPixel(other), 0);
}

}  // namespace
