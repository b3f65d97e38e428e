#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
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

// Memory of a test's own that notes when the bitmap lets it go.
class TOwnedPixels : public IPixelMemory {
 public:
  TOwnedPixels(std::size_t size, bool& destroyed) : bytes_(size, 0x11), destroyed_(destroyed) {}
  ~TOwnedPixels() override { destroyed_ = true; }
  std::uint8_t* Data() override { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
  bool& destroyed_;
};

TEST(PixelBuffer, AdoptedMemoryIsUsedInPlaceAndFreedWithThePixels) {
  bool destroyed = false;
  TBitmap bitmap(4, 2, TPixelFormat::pf24bit);
  auto memory = std::make_unique<TOwnedPixels>(bitmap.ImageSize(), destroyed);
  const std::uint8_t* bytes = memory->Data();
  bitmap.AdoptPixels(std::move(memory));
  EXPECT_EQ(bitmap.Bits(), bytes);
  EXPECT_EQ(bitmap.Pixel(3, 1), RGB(0x11, 0x11, 0x11));

  TBitmap copy = bitmap;  // ordinary memory of its own
  EXPECT_NE(copy.Bits(), bytes);
  EXPECT_EQ(copy.Pixel(3, 1), RGB(0x11, 0x11, 0x11));
  const TBitmap moved = std::move(bitmap);  // still the adopted memory
  EXPECT_EQ(moved.Bits(), bytes);
  EXPECT_FALSE(destroyed);
  bitmap = std::move(copy);
  EXPECT_FALSE(destroyed);

  bool replaced = false;
  TBitmap resized = moved;
  resized.AdoptPixels(std::make_unique<TOwnedPixels>(resized.ImageSize(), replaced));
  resized.SetSize(1, 1);
  EXPECT_TRUE(replaced);
  EXPECT_FALSE(destroyed);

  EXPECT_THROW(resized.AdoptPixels(nullptr), EInvalidGraphicOperation);
  bool unused = false;
  TBitmap empty;
  EXPECT_THROW(empty.AdoptPixels(std::make_unique<TOwnedPixels>(4, unused)),
               EInvalidGraphicOperation);
  EXPECT_TRUE(unused);  // refused memory is freed, not leaked
}

}  // namespace
