// A screencopy buffer's pixels turned into the snapshot's layout: every
// format the capture reads, and the buffer's flip and the output's
// transform undone, on a small asymmetric picture (a flip, a turn or
// swapped channels all show).
#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <cstring>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/wayland/WaylandCaptureFormats.h"

namespace {

// Widening 8 bits to 10 as compositors do.
std::uint32_t Replicated(std::uint32_t v) { return (v << 2) | (v >> 6); }
std::uint32_t Rounded(std::uint32_t v) { return (v * 1023 + 127) / 255; }

TEST(WaylandCaptureFormats, EightBitFormatsGiveBlueGreenRedAndAZeroFourthByte) {
  // Red 0x12, green 0x34, blue 0x56, alpha (or padding) 0x9A.
  EXPECT_EQ(ConvertPixel(ConversionOf(WL_SHM_FORMAT_XRGB8888), 0x9A123456u), 0x00123456u);
  EXPECT_EQ(ConvertPixel(ConversionOf(WL_SHM_FORMAT_ARGB8888), 0x9A123456u), 0x00123456u);
  EXPECT_EQ(ConvertPixel(ConversionOf(WL_SHM_FORMAT_XBGR8888), 0x9A563412u), 0x00123456u);
  EXPECT_EQ(ConvertPixel(ConversionOf(WL_SHM_FORMAT_ABGR8888), 0x9A563412u), 0x00123456u);
}

TEST(WaylandCaptureFormats, TenBitFormatsKeepEveryEightBitValueExactly) {
  const std::uint32_t formats[] = {WL_SHM_FORMAT_XRGB2101010, WL_SHM_FORMAT_ARGB2101010,
                                   WL_SHM_FORMAT_XBGR2101010, WL_SHM_FORMAT_ABGR2101010};
  for (const std::uint32_t format : formats) {
    SCOPED_TRACE(ShmFormatName(format));
    const bool redLow = format == WL_SHM_FORMAT_XBGR2101010 || format == WL_SHM_FORMAT_ABGR2101010;
    for (std::uint32_t v = 0; v < 256; ++v) {
      for (auto widen : {Replicated, Rounded}) {
        const std::uint32_t red = widen(v), green = widen(255 - v), blue = widen(v ^ 0x5A);
        const std::uint32_t word =
            (3u << 30) | ((redLow ? blue : red) << 20) | (green << 10) | (redLow ? red : blue);
        const std::uint32_t want = (v << 16) | ((255 - v) << 8) | (v ^ 0x5A);
        ASSERT_EQ(ConvertPixel(ConversionOf(format), word), want) << "value " << v;
      }
    }
  }
}

TEST(WaylandCaptureFormats, FormatsAreNamedAndPreferredEightBitsFirst) {
  EXPECT_EQ(ShmFormatName(WL_SHM_FORMAT_XRGB8888), "XRGB8888");
  EXPECT_EQ(ShmFormatName(WL_SHM_FORMAT_ABGR2101010), "ABGR2101010");
  EXPECT_EQ(ShmFormatName(WL_SHM_FORMAT_NV12), "NV12");
  EXPECT_EQ(ShmFormatName(WL_SHM_FORMAT_RGB565), "RG16");
  EXPECT_EQ(ConversionOf(WL_SHM_FORMAT_RGB565), TShmConversion::None);
  EXPECT_EQ(FormatPreference(WL_SHM_FORMAT_NV12), -1);
  EXPECT_LT(FormatPreference(WL_SHM_FORMAT_XRGB8888), FormatPreference(WL_SHM_FORMAT_XBGR8888));
  EXPECT_LT(FormatPreference(WL_SHM_FORMAT_XBGR8888), FormatPreference(WL_SHM_FORMAT_XRGB2101010));
  EXPECT_EQ(FormatPreference(WL_SHM_FORMAT_ARGB8888), FormatPreference(WL_SHM_FORMAT_XRGB8888));
}

// A buffer of `width` x `height` XRGB8888 pixels whose value names their
// place (0x00YYXX..), with `pad` unused bytes after each row.
std::vector<std::uint8_t> NumberedBuffer(int width, int height, int pad) {
  const std::size_t stride = std::size_t(width) * 4 + std::size_t(pad);
  std::vector<std::uint8_t> bytes(stride * std::size_t(height), 0xEE);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel =
          0xFF000000u | (std::uint32_t(y) << 16) | (std::uint32_t(x) << 8) | 0x11u;
      std::memcpy(bytes.data() + std::size_t(y) * stride + std::size_t(x) * 4, &pixel, 4);
    }
  }
  return bytes;
}

struct TTransformCase {
  const char* Name;
  int Transform;
  bool YInvert;
  // Where the desktop's top-left, top-right and bottom-left pixels come
  // from in the buffer as stored (x, y): the compositor turned the content
  // counter-clockwise by the transform's angle, mirrored first for the
  // flipped ones; a y-inverted buffer stores its bottom row first.
  int TopLeft[2], TopRight[2], BottomLeft[2];
};

// The buffer is 5 x 3 pixels (the output's mode); a turned output's desktop
// area is 3 x 5.
const TTransformCase kTransforms[] = {
    {"normal", 0, false, {0, 0}, {4, 0}, {0, 2}},
    {"normal, y-inverted", 0, true, {0, 2}, {4, 2}, {0, 0}},
    {"90", 1, false, {0, 2}, {0, 0}, {4, 2}},
    {"180", 2, false, {4, 2}, {0, 2}, {4, 0}},
    {"270", 3, false, {4, 0}, {4, 2}, {0, 0}},
    {"flipped", 4, false, {4, 0}, {0, 0}, {4, 2}},
    {"flipped-90", 5, false, {0, 0}, {0, 2}, {4, 0}},
    {"flipped-180", 6, false, {0, 2}, {4, 2}, {0, 0}},
    {"flipped-270", 7, false, {4, 2}, {4, 0}, {0, 2}},
    {"90, y-inverted", 1, true, {0, 0}, {0, 2}, {4, 0}},
};

TEST(WaylandCaptureFormats, TransformsAndFlipsAreUndone) {
  constexpr int kWidth = 5, kHeight = 3, kPad = 8;
  const std::vector<std::uint8_t> buffer = NumberedBuffer(kWidth, kHeight, kPad);
  for (const TTransformCase& row : kTransforms) {
    SCOPED_TRACE(row.Name);
    TFramePixels frame;
    frame.Data = buffer.data();
    frame.Width = kWidth;
    frame.Height = kHeight;
    frame.Stride = kWidth * 4 + kPad;
    frame.Conversion = ConversionOf(WL_SHM_FORMAT_XRGB8888);
    frame.YInvert = row.YInvert;
    frame.Transform = row.Transform;
    const bool turned = (row.Transform & 1) != 0;
    const int width = turned ? kHeight : kWidth, height = turned ? kWidth : kHeight;
    // Into a snapshot with a border of one pixel, which stays black.
    TBitmap snapshot(width + 2, height + 2, TPixelFormat::pf32bit);
    ConvertFrameRows(frame, snapshot.Bits(), snapshot.RowStride(), snapshot.Height(), 1, 1, 0,
                     height);
    FinishConversion();
    auto from = [](const int(&at)[2]) {
      return RGB(std::uint8_t(at[1]), std::uint8_t(at[0]), 0x11);
    };
    EXPECT_EQ(snapshot.Pixel(1, 1), from(row.TopLeft));
    EXPECT_EQ(snapshot.Pixel(width, 1), from(row.TopRight));
    EXPECT_EQ(snapshot.Pixel(1, height), from(row.BottomLeft));
    for (int y = 0; y < snapshot.Height(); ++y) {
      const std::uint8_t* line = snapshot.ScanLine(y);
      for (int x = 0; x < snapshot.Width(); ++x) {
        const bool border = x == 0 || y == 0 || x == width + 1 || y == height + 1;
        if (border) {
          ASSERT_EQ(snapshot.Pixel(x, y), clBlack) << x << "," << y;
        } else {
          ASSERT_EQ(GetBValue(snapshot.Pixel(x, y)), 0x11) << x << "," << y;
        }
        ASSERT_EQ(line[4 * x + 3], 0) << x << "," << y;
      }
    }
  }
}

// The same rows in several parts, as the converter threads write them, on a
// buffer wide enough for the vector path.
TEST(WaylandCaptureFormats, RowsConvertedInPartsEqualOneConversion) {
  constexpr int kWidth = 37, kHeight = 11;
  const std::vector<std::uint8_t> buffer = NumberedBuffer(kWidth, kHeight, 4);
  for (const int transform : {0, 1, 6}) {
    SCOPED_TRACE(transform);
    TFramePixels frame{
        buffer.data(), kWidth,   kHeight, kWidth * 4 + 4, ConversionOf(WL_SHM_FORMAT_XBGR8888),
        false,         transform};
    const bool turned = (transform & 1) != 0;
    const int width = turned ? kHeight : kWidth, height = turned ? kWidth : kHeight;
    TBitmap whole(width, height, TPixelFormat::pf32bit),
        parts(width, height, TPixelFormat::pf32bit);
    ConvertFrameRows(frame, whole.Bits(), whole.RowStride(), height, 0, 0, 0, height);
    ConvertFrameRows(frame, parts.Bits(), parts.RowStride(), height, 0, 0, 0, 3);
    ConvertFrameRows(frame, parts.Bits(), parts.RowStride(), height, 0, 0, 3, height);
    FinishConversion();
    EXPECT_EQ(std::memcmp(whole.Bits(), parts.Bits(), whole.ImageSize()), 0);
    // XBGR: the low byte is red.
    if (transform == 0) {
      EXPECT_EQ(whole.Pixel(0, 0), RGB(0x11, 0, 0));
    }
  }
}

}  // namespace
