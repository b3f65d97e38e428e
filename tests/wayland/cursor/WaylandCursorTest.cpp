// The cursor overlay's source on Wayland: the mouse's position and the
// theme's arrow (or the built-in one) as a cursor picture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/wayland/WaylandCursor.h"
#include "wayland/cursor/XcursorFiles.h"

namespace {

class TFakeMouse : public IMouse {
 public:
  TPoint CursorPos() const override { return Position; }
  TPoint Position;
};

std::array<int, 4> ColorBytes(const TCursorImage& image, int x, int y) {
  const std::uint8_t* pixel = image.Color.ScanLine(y) + 4 * x;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(WaylandCursorTest, ShowingAtTheMousePositionWithOneHandle) {
  TFakeMouse mouse;
  mouse.Position = {321, 123};
  TWaylandCursorSource source(mouse, TXcursorSearch{"default", 24, {}}, 1);
  TCursorInfo info;
  ASSERT_TRUE(source.QueryCursorInfo(info));
  EXPECT_EQ(info.flags, 1u);
  EXPECT_NE(info.hCursor, 0u);
  EXPECT_EQ(info.ptScreenPos, (TPoint{321, 123}));

  mouse.Position = {-5, 2000};
  TCursorInfo moved;
  ASSERT_TRUE(source.QueryCursorInfo(moved));
  EXPECT_EQ(moved.hCursor, info.hCursor);
  EXPECT_EQ(moved.ptScreenPos, (TPoint{-5, 2000}));

  TCursorImage image;
  EXPECT_FALSE(source.CopyCursorImage(info.hCursor + 1, image));
  EXPECT_TRUE(source.CopyCursorImage(info.hCursor, image));
}

TEST(WaylandCursorTest, TheThemeArrowWithStraightAlphaReadOnce) {
  TScratchFolder scratch;
  ASSERT_FALSE(scratch.Root().empty());
  // Premultiplied: opaque red, white at half cover, wholly clear, blue at a
  // quarter cover; below, opaque black and an almost clear grey.
  const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0x80808080u, 0x00000000u, 0x40000040u,
                                             0xFF000000u, 0x01010101u, 0x00000000u, 0x00000000u};
  const TXcursorFrame frame{24, 4, 2, 3, 1, pixels};
  scratch.Write("mine/cursors/left_ptr", XcursorFile({frame}));
  TFakeMouse mouse;
  TWaylandCursorSource source(mouse, TXcursorSearch{"mine", 24, {scratch.Root()}}, 1);
  TCursorInfo info;
  ASSERT_TRUE(source.QueryCursorInfo(info));
  TCursorImage image;
  ASSERT_TRUE(source.CopyCursorImage(info.hCursor, image));

  EXPECT_EQ(image.xHotspot, 3);
  EXPECT_EQ(image.yHotspot, 1);
  ASSERT_EQ(image.Color.Width(), 4);
  ASSERT_EQ(image.Color.Height(), 2);
  EXPECT_EQ(image.Mask.Width(), 4);
  EXPECT_EQ(image.Mask.Height(), 2);
  // Blue, green, red, alpha; ScanLine(0) is the picture's top row.
  EXPECT_EQ(ColorBytes(image, 0, 0), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(ColorBytes(image, 1, 0), (std::array<int, 4>{255, 255, 255, 128}));
  EXPECT_EQ(ColorBytes(image, 2, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(ColorBytes(image, 3, 0), (std::array<int, 4>{255, 0, 0, 64}));
  EXPECT_EQ(ColorBytes(image, 0, 1), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(ColorBytes(image, 1, 1), (std::array<int, 4>{255, 255, 255, 1}));
  // The mask keeps the background only where nothing at all is drawn.
  struct Masked {
    int x, y;
    bool keeps;
  };
  for (const Masked& m : {Masked{0, 0, false}, Masked{1, 0, false}, Masked{2, 0, true},
                          Masked{3, 0, false}, Masked{1, 1, false}, Masked{2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "pixel " << m.x << "," << m.y);
    EXPECT_EQ(image.Mask.Pixel(m.x, m.y), m.keeps ? clWhite : clBlack);
  }

  // Read once: the theme going away later changes nothing.
  std::filesystem::remove_all(scratch.Root() / "mine");
  TCursorImage again;
  ASSERT_TRUE(source.CopyCursorImage(info.hCursor, again));
  EXPECT_EQ(again.xHotspot, 3);
  EXPECT_EQ(ColorBytes(again, 3, 0), ColorBytes(image, 3, 0));
}

TEST(WaylandCursorTest, TheBuiltInArrowWhenNoThemeHasOne) {
  TScratchFolder scratch;
  ASSERT_FALSE(scratch.Root().empty());
  for (int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    TFakeMouse mouse;
    TWaylandCursorSource source(mouse, TXcursorSearch{"default", 24 * scale, {scratch.Root()}},
                                scale);
    TCursorImage image;
    ASSERT_TRUE(source.CopyCursorImage(TWaylandCursorSource::ArrowHandle, image));
    EXPECT_EQ(image.Color.Width(), 12 * scale);
    EXPECT_EQ(image.Color.Height(), 19 * scale);
    EXPECT_EQ(image.xHotspot, 0);
    EXPECT_EQ(image.yHotspot, 0);
    // The tip is the white border, the inside black, right of the tip clear;
    // each pattern pixel is scale x scale.
    const int far = scale - 1;
    EXPECT_EQ(ColorBytes(image, far, far), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(ColorBytes(image, scale + far, 3 * scale + far), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(ColorBytes(image, 11 * scale + far, far), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(image.Mask.Pixel(11 * scale + far, 0), clWhite);
    EXPECT_EQ(image.Mask.Pixel(scale, 3 * scale), clBlack);
  }
}

TEST(WaylandCursorTest, ThisMachinesDefaultThemeHasALeftPtrOfTheScaledSize) {
  if (!std::filesystem::exists("/usr/share/icons/default/index.theme") ||
      !std::filesystem::exists("/usr/share/icons/Adwaita/cursors/left_ptr"))
    GTEST_SKIP() << "no default cursor theme inheriting Adwaita here";
  for (int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const std::optional<TXcursorImage> arrow =
        LoadThemeArrow({"default", 24 * scale, {"/usr/share/icons"}});
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->NominalSize, 24 * scale);
    EXPECT_GT(arrow->Width, 0);
    EXPECT_LT(arrow->XHot, arrow->Width);
    EXPECT_LT(arrow->YHot, arrow->Height);
    // The arrow's tip is near the top left, and the picture is drawn somewhere.
    EXPECT_LT(arrow->XHot, arrow->Width / 2);
    EXPECT_LT(arrow->YHot, arrow->Height / 2);
    int opaque = 0;
    for (std::uint32_t argb : arrow->Pixels) opaque += (argb >> 24) == 255;
    EXPECT_GT(opaque, 0);
  }
}

}  // namespace
