// The portal's one picture of all outputs laid onto the virtual desktop: a
// table of layouts and scales (the parts, or the refusal of a size that
// fits none), the pixels of a small two-output desktop whose outputs have
// scales 1 and 2, and the PNG decoder on every colour type a portal might
// write, damaged files and a wrong size.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/WaylandPortalPicture.h"
#include "platform/wayland/WaylandPortalPng.h"

namespace {

// An output of `logical` size at integer `scale`; `pixels` overrides its
// pixel size (a fractional scale).
TWaylandOutput Output(const char* name, TRect logical, int scale, int pixelWidth = 0,
                      int pixelHeight = 0) {
  TWaylandOutput output;
  output.Name = name;
  output.Logical = logical;
  output.Scale = scale;
  output.PixelWidth = pixelWidth ? pixelWidth : logical.Width() * scale;
  output.PixelHeight = pixelHeight ? pixelHeight : logical.Height() * scale;
  return output;
}

std::vector<TWaylandOutput> Placed(std::vector<TWaylandOutput> outputs) {
  PlaceOnDesktop(outputs);
  return outputs;
}

struct TPlanCase {
  const char* Name;
  std::vector<TWaylandOutput> Outputs;
  int Width, Height;  // the picture
  bool Fits;
  bool Direct;
  std::vector<TPicturePart> Parts;  // expected when it fits
};

const std::vector<TPlanCase>& PlanCases() {
  static const std::vector<TPlanCase> cases = {
      {"two scale-1 outputs side by side: the picture is the desktop",
       Placed({Output("A", {0, 0, 1920, 1080}, 1), Output("B", {1920, 0, 3840, 1080}, 1)}),
       3840,
       1080,
       true,
       true,
       {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}}}},
      {"scale 2 beside scale 1, the picture at 2: the smaller output is scaled down",
       Placed({Output("A", {0, 0, 1920, 1080}, 2), Output("B", {1920, 0, 3200, 1024}, 1)}),
       6400,
       2160,
       true,
       false,
       {{{0, 0, 3840, 2160}, {0, 0, 3840, 2160}}, {{3840, 0, 6400, 2048}, {3840, 0, 5120, 1024}}}},
      {"the same at scale 1: the scale-2 output is scaled up",
       Placed({Output("A", {0, 0, 1920, 1080}, 2), Output("B", {1920, 0, 3200, 1024}, 1)}),
       3200,
       1080,
       true,
       false,
       {{{0, 0, 1920, 1080}, {0, 0, 3840, 2160}}, {{1920, 0, 3200, 1024}, {3840, 0, 5120, 1024}}}},
      {"stacked at a negative origin",
       Placed({Output("A", {0, -1080, 1920, 0}, 1), Output("B", {0, 0, 1920, 1080}, 1)}),
       1920,
       2160,
       true,
       true,
       {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{0, 1080, 1920, 2160}, {0, 1080, 1920, 2160}}}},
      {"an L-shaped layout: direct, the corner outside both outputs is a gap",
       Placed({Output("A", {0, 0, 1920, 1080}, 1), Output("B", {1920, 0, 3200, 1024}, 1)}),
       3200,
       1080,
       true,
       true,
       {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}}}},
      {"fractional scale 1.25: exact copies, the desktop rule's gap between them",
       Placed({Output("A", {0, 0, 1536, 864}, 2, 1920, 1080),
               Output("B", {1536, 0, 3072, 864}, 2, 1920, 1080)}),
       3840,
       1080,
       true,
       false,
       {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{1920, 0, 3840, 1080}, {3072, 0, 4992, 1080}}}},
      {"half the size: a scale no output has",
       Placed({Output("A", {0, 0, 1920, 1080}, 1), Output("B", {1920, 0, 3840, 1080}, 1)}),
       1920,
       540,
       false,
       false,
       {}},
      {"another aspect",
       Placed({Output("A", {0, 0, 1920, 1080}, 1), Output("B", {1920, 0, 3840, 1080}, 1)}),
       3840,
       1000,
       false,
       false,
       {}},
      {"one pixel wider",
       Placed({Output("A", {0, 0, 1920, 1080}, 1), Output("B", {1920, 0, 3840, 1080}, 1)}),
       3841,
       1080,
       false,
       false,
       {}},
      {"1.5 times between outputs of scales 1 and 2",
       Placed({Output("A", {0, 0, 1920, 1080}, 2), Output("B", {1920, 0, 3840, 1080}, 1)}),
       5760,
       1620,
       false,
       false,
       {}},
  };
  return cases;
}

TEST(PortalPicture, LayoutsAndScalesGiveThePartsOrARefusal) {
  for (const TPlanCase& row : PlanCases()) {
    SCOPED_TRACE(row.Name);
    std::string error;
    const std::optional<TPictureLayout> plan =
        PlanPortalPicture(row.Width, row.Height, row.Outputs, error);
    ASSERT_EQ(plan.has_value(), row.Fits) << error;
    if (!plan) {
      // The refusal says what size was expected.
      EXPECT_NE(error.find("expected"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(plan->Direct, row.Direct);
    ASSERT_EQ(plan->Parts.size(), row.Parts.size());
    for (std::size_t index = 0; index < row.Parts.size(); ++index) {
      EXPECT_EQ(plan->Parts[index].Source, row.Parts[index].Source) << index;
      EXPECT_EQ(plan->Parts[index].Target, row.Parts[index].Target) << index;
    }
  }
}

// A desktop of 10 x 4 pixels: output A, 3 x 2 logical at scale 1, beside
// output B, 2 x 2 logical at scale 2 (4 x 4 pixels at desktop x 6). Its
// picture at scale 2 is 10 x 4; every picture pixel has its own colour.
std::vector<TWaylandOutput> MixedScales() {
  return Placed({Output("A", {0, 0, 3, 2}, 1), Output("B", {3, 0, 5, 2}, 2)});
}

std::uint32_t PictureColour(int x, int y) {
  return 0x800000u | std::uint32_t(y) << 8 | std::uint32_t(x);
}

// Blue, green, red, 0 in the snapshot's memory, as one number.
std::uint32_t SnapshotPixel(const TBitmap& snapshot, int x, int y) {
  const std::uint8_t* pixel = snapshot.ScanLine(y) + std::size_t(x) * 4;
  return std::uint32_t(pixel[0]) | std::uint32_t(pixel[1]) << 8 | std::uint32_t(pixel[2]) << 16 |
         std::uint32_t(pixel[3]) << 24;
}

TEST(PortalPicture, MixedScalesCopyTheExactOutputAndTakeMiddlesForTheOther) {
  const std::vector<TWaylandOutput> outputs = MixedScales();
  std::string error;
  const std::optional<TPictureLayout> plan = PlanPortalPicture(10, 4, outputs, error);
  ASSERT_TRUE(plan) << error;
  std::vector<std::uint8_t> picture(10 * 4 * 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      const std::uint32_t colour = PictureColour(x, y);
      std::uint8_t* pixel = picture.data() + (std::size_t(y) * 10 + std::size_t(x)) * 4;
      pixel[0] = std::uint8_t(colour), pixel[1] = std::uint8_t(colour >> 8),
      pixel[2] = std::uint8_t(colour >> 16), pixel[3] = 0;
    }
  }
  TBitmap snapshot(10, 4, TPixelFormat::pf32bit);
  PlacePictureParts(*plan, picture.data(), 10 * 4, snapshot);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      std::uint32_t expected = 0;  // black outside the outputs
      if (x < 3 && y < 2) expected = PictureColour(2 * x + 1, 2 * y + 1);  // A's middles
      if (x >= 6) expected = PictureColour(x, y);                          // B exactly
      EXPECT_EQ(SnapshotPixel(snapshot, x, y), expected);
    }
  }
}

// --- the PNG decoder --------------------------------------------------------

struct TPngVariant {
  const char* Name;
  int ColourType;
  int Depth;
  bool Interlaced;
};

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// The picture of `colour(x, y)` (0xRRGGBB; grey pictures use its blue) as
// a PNG of the variant's colour type.
template <typename TColour>
std::vector<std::uint8_t> EncodePng(int width, int height, const TPngVariant& variant,
                                    TColour colour) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the test picture";
    return {};
  }
  png_set_write_fn(png, &bytes, Append, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), variant.Depth,
               variant.ColourType, variant.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  if (variant.ColourType == PNG_COLOR_TYPE_PALETTE) {
    for (int index = 0; index < width * height; ++index) {
      const std::uint32_t rgb = colour(index % width, index / width);
      palette.push_back(png_color{png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
    }
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
  }
  png_write_info(png, info);
  const int channels = variant.ColourType == PNG_COLOR_TYPE_RGB         ? 3
                       : variant.ColourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                        : 1;
  const int bytesPerSample = variant.Depth == 16 ? 2 : 1;
  std::vector<std::vector<png_byte>> rows(
      std::size_t(height), std::vector<png_byte>(std::size_t(width * channels * bytesPerSample)));
  for (int y = 0; y < height; ++y) {
    png_byte* out = rows[std::size_t(y)].data();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = colour(x, y);
      std::vector<int> samples;
      if (variant.ColourType == PNG_COLOR_TYPE_PALETTE)
        samples = {y * width + x};
      else if (variant.ColourType == PNG_COLOR_TYPE_GRAY)
        samples = {int(rgb & 0xFF)};
      else
        samples = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
      if (variant.ColourType == PNG_COLOR_TYPE_RGB_ALPHA) samples.push_back(255);
      for (const int sample : samples) {
        // 16 bits: the 8-bit value repeated, which libpng scales back exactly.
        if (bytesPerSample == 2) *out++ = png_byte(sample);
        *out++ = png_byte(sample);
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

const TPngVariant kVariants[] = {
    {"RGB, 8 bits", PNG_COLOR_TYPE_RGB, 8, false},
    {"RGB with alpha (GNOME's)", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false},
    {"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, true},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
};

TEST(PortalPng, EveryColourTypeDecodesToTheSamePlacedPixels) {
  const std::vector<TWaylandOutput> outputs = MixedScales();
  TBitmap expected(10, 4, TPixelFormat::pf32bit);
  {
    std::string error;
    const std::optional<TPictureLayout> plan = PlanPortalPicture(10, 4, outputs, error);
    ASSERT_TRUE(plan) << error;
    std::vector<std::uint8_t> picture(10 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 10; ++x) {
        const std::uint32_t colour = PictureColour(x, y);
        std::memcpy(picture.data() + (std::size_t(y) * 10 + std::size_t(x)) * 4, &colour, 4);
      }
    }
    PlacePictureParts(*plan, picture.data(), 40, expected);
  }
  for (const TPngVariant& variant : kVariants) {
    SCOPED_TRACE(variant.Name);
    const std::vector<std::uint8_t> png = EncodePng(10, 4, variant, PictureColour);
    TBitmap snapshot(10, 4, TPixelFormat::pf32bit);
    std::string error;
    ASSERT_TRUE(DecodePortalPng(png, outputs, snapshot, error)) << error;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(SnapshotPixel(snapshot, x, y), SnapshotPixel(expected, x, y)) << x << "," << y;
      }
    }
  }
}

TEST(PortalPng, ADirectPictureIsDecodedIntoTheSnapshotWithItsGapMadeBlack) {
  // A 3 x 2 output beside a 2 x 1 one, both at scale 1: the picture is the
  // desktop, and its pixels under B are a gap the portal painted.
  const std::vector<TWaylandOutput> outputs =
      Placed({Output("A", {0, 0, 3, 2}, 1), Output("B", {3, 0, 5, 1}, 1)});
  const TPngVariant grey{"grey", PNG_COLOR_TYPE_GRAY, 8, false};
  const std::vector<std::uint8_t> png =
      EncodePng(5, 2, grey, [](int x, int y) { return std::uint32_t(40 + 10 * x + y); });
  TBitmap snapshot(5, 2, TPixelFormat::pf32bit);
  std::string error;
  ASSERT_TRUE(DecodePortalPng(png, outputs, snapshot, error)) << error;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      const std::uint32_t value = std::uint32_t(40 + 10 * x + y);
      const std::uint32_t expected = x >= 3 && y == 1 ? 0 : value | value << 8 | value << 16;
      EXPECT_EQ(SnapshotPixel(snapshot, x, y), expected) << x << "," << y;
    }
  }
}

TEST(PortalPng, BadFilesAreRefusedWithAReasonAndDecodeNothing) {
  const std::vector<TWaylandOutput> outputs = MixedScales();
  const TPngVariant rgb = kVariants[0];
  const std::vector<std::uint8_t> good = EncodePng(10, 4, rgb, PictureColour);
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  const std::vector<std::uint8_t> wrongSize = EncodePng(12, 4, rgb, PictureColour);
  const struct {
    const char* Name;
    const std::vector<std::uint8_t>& Bytes;
    const char* Reason;
  } cases[] = {
      {"not a PNG", gif, "not a PNG"},
      {"empty", std::vector<std::uint8_t>{}, "not a PNG"},
      {"cut in the middle", truncated, "ends early"},
      {"a size that fits no scale", wrongSize, "12 x 4"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TBitmap snapshot(10, 4, TPixelFormat::pf32bit);
    std::string error;
    EXPECT_FALSE(DecodePortalPng(row.Bytes, outputs, snapshot, error));
    EXPECT_NE(error.find(row.Reason), std::string::npos) << error;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 10; ++x) EXPECT_EQ(SnapshotPixel(snapshot, x, y), 0u) << x << "," << y;
    }
  }
}

}  // namespace
