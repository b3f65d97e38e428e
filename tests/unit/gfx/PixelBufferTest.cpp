#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "gfx/Bitmap.h"
#include "gfx/PixelBuffer.h"

namespace {

using gfx_detail::TPixelBuffer;

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool AllZero(const TPixelBuffer& buffer) {
  return std::all_of(buffer.data(), buffer.data() + buffer.size(),
                     [](std::uint8_t byte) { return byte == 0; });
}

// Small blocks, blocks just below and above a huge page (their tail kept in
// small pages), and a 1080p region (rounded up to whole huge pages).
TEST(PixelBuffer, BlocksOfEverySizeStartZeroAndCopyMoveAndFreeCleanly) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  const Case cases[] = {
      {"a few bytes", 3},
      {"one page less one", 4095},
      {"a huge page less one", kHugePage - 1},
      {"a huge page", kHugePage},
      {"a huge page and one byte", kHugePage + 1},
      {"a 1920 x 1080 32-bit region", std::size_t(1920) * 1080 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPixelBuffer buffer(c.size);
    ASSERT_EQ(buffer.size(), c.size);
    EXPECT_TRUE(AllZero(buffer));
    buffer.data()[0] = 1;
    buffer.data()[c.size - 1] = 2;  // the last byte is usable

    TPixelBuffer copy(buffer);
    ASSERT_EQ(copy.size(), c.size);
    EXPECT_TRUE(std::equal(buffer.data(), buffer.data() + c.size, copy.data()));
    EXPECT_NE(copy.data(), buffer.data());

    TPixelBuffer moved(std::move(copy));
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.data(), nullptr);
    EXPECT_EQ(moved.data()[c.size - 1], 2);

    TPixelBuffer assigned;
    assigned = moved;
    EXPECT_EQ(assigned.data()[0], 1);
    assigned = std::move(buffer);  // frees the block it held
    EXPECT_EQ(assigned.data()[c.size - 1], 2);
    assigned.clear();
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(assigned.data(), nullptr);
  }
}

TEST(PixelBuffer, EmptyBufferHasNoMemory) {
  TPixelBuffer empty(0);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.data(), nullptr);
  const TPixelBuffer copy(empty);
  EXPECT_TRUE(copy.empty());
}

// The zero contract of SetSize holds for bitmaps whose memory is mapped
// directly, also when it replaces pixels that were drawn.
TEST(PixelBuffer, LargeBitmapIsZeroAfterEverySetSize) {
  TBitmap bitmap(1920, 1080, TPixelFormat::pf32bit);
  const auto allZero = [&bitmap] {
    return std::all_of(bitmap.Bits(), bitmap.Bits() + bitmap.ImageSize(),
                       [](std::uint8_t byte) { return byte == 0; });
  };
  EXPECT_TRUE(allZero());
  std::fill(bitmap.Bits(), bitmap.Bits() + bitmap.ImageSize(), std::uint8_t(0x5A));
  bitmap.SetSize(1920, 1080);
  EXPECT_TRUE(allZero());
  bitmap.SetPixel(1919, 0, RGB(1, 2, 3));
  const TBitmap copy = bitmap;
  EXPECT_EQ(copy.Pixel(1919, 0), RGB(1, 2, 3));
  EXPECT_TRUE(std::equal(bitmap.Bits(), bitmap.Bits() + bitmap.ImageSize(), copy.Bits()));
}

}  // namespace
