#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <sstream>

#include "codecs/output/JpegError.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "main/encode/EncodeTool.h"
#include "main/encode/FailureText.h"
#include "main/encode/InputImage.h"
#include "main/encode/RegionEncoders.h"
#include "unit/output/OutputTestSupport.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

void PutDWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

// A BMP with a 40-byte info header; `extra` (masks or colour table) follows
// it, then `pixels`.
std::vector<std::uint8_t> Bmp(std::int32_t width, std::int32_t height, int bits,
                              std::uint32_t compression, const std::vector<std::uint8_t>& extra,
                              const std::vector<std::uint8_t>& pixels,
                              std::uint32_t colorsUsed = 0) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  const std::uint32_t offset = 14 + 40 + std::uint32_t(extra.size());
  PutDWord(out, offset + std::uint32_t(pixels.size()));
  PutDWord(out, 0);
  PutDWord(out, offset);
  PutDWord(out, 40);
  PutDWord(out, std::uint32_t(width));
  PutDWord(out, std::uint32_t(height));
  PutWord(out, 1);
  PutWord(out, std::uint32_t(bits));
  PutDWord(out, compression);
  PutDWord(out, std::uint32_t(pixels.size()));
  PutDWord(out, 0);
  PutDWord(out, 0);
  PutDWord(out, colorsUsed);
  PutDWord(out, 0);
  return out + extra + pixels;
}

// The same 2 x 2 picture in every format: top row red, green; bottom row
// blue, white.
const std::vector<TColor> kPicture = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                      RGB(255, 255, 255)};

std::vector<std::uint8_t> Ppm2x2() {
  return Bytes("P6\n# a comment\n2 2\n255\n") +
         std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
}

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
    const TBitmap bitmap = ReadInputImage(path);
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
  const TBitmap bitmap = ReadInputImage(folder.File("in.bmp"));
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
  const TBitmap bitmap = ReadInputImage(folder.File("in.bmp"));
  const TColor red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  const std::vector<TColor> expected = {red, red, green, green, green, blue, RGB(255, 255, 255),
                                        red};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bitmap.Pixel(i % 4, i / 4), expected[std::size_t(i)]) << i;
  }
}

struct BadCase {
  const char* name;
  std::vector<std::uint8_t> file;
  const char* message;  // part of the one error line
};

std::vector<BadCase> BadInputs() {
  const std::vector<std::uint8_t> pixels2x2(12, 0);
  std::vector<std::uint8_t> truncatedPixels = Ppm2x2();
  truncatedPixels.pop_back();
  std::vector<std::uint8_t> truncatedBmp = Bmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 0));
  truncatedBmp.resize(truncatedBmp.size() - 1);
  std::vector<std::uint8_t> lyingOffset = Bmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 0));
  lyingOffset[10] = 0xF0;  // pixel data would start past the end
  lyingOffset[11] = 0xFF;
  std::vector<std::uint8_t> offsetInHeaders =
      Bmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 0));
  offsetInHeaders[10] = 20;
  offsetInHeaders[11] = 0;
  std::vector<std::uint8_t> truncatedInfo = Bmp(2, 2, 24, 0, {}, {});
  truncatedInfo.resize(30);
  return {
      {"empty file", {}, "empty file"},
      {"wrong magic", Bytes("GIF89a...."), "not a binary PPM (P6) or BMP file"},
      {"ASCII PPM", Bytes("P3\n2 2\n255\n0 0 0"), "not a binary PPM (P6) or BMP file"},
      {"truncated PPM header", Bytes("P6\n12"), "truncated PPM header"},
      {"PPM header with letters", Bytes("P6\n2 x\n255\n"), "malformed PPM header"},
      {"truncated PPM pixels", truncatedPixels, "truncated PPM pixel data"},
      {"PPM maxval 65535", Bytes("P6\n2 2\n65535\n") + pixels2x2, "maxval 65535"},
      {"PPM maxval 1", Bytes("P6\n2 2\n1\n") + pixels2x2, "maxval 1 "},
      {"PPM huge dimensions", Bytes("P6\n4000000000 4000000000\n255\n") + pixels2x2, "too large"},
      {"PPM big dimensions, tiny file", Bytes("P6\n16000 16000\n255\n") + pixels2x2,
       "truncated PPM pixel data"},
      {"PPM zero width", Bytes("P6\n0 2\n255\n"), "without pixels"},
      {"truncated BMP header", {'B', 'M', 0, 0, 0, 0, 0, 0}, "truncated BMP file header"},
      {"truncated BMP info header", truncatedInfo, "truncated BMP info header"},
      {"truncated BMP pixels", truncatedBmp, "truncated BMP pixel data"},
      {"BMP pixel offset past the end", lyingOffset, "truncated BMP pixel data"},
      {"BMP pixel offset inside the headers", offsetInHeaders, "inside the headers"},
      {"BMP huge dimensions", Bmp(1 << 30, 1 << 30, 24, 0, {}, pixels2x2), "too large"},
      {"BMP big dimensions, tiny file", Bmp(16000, -16000, 32, 0, {}, pixels2x2),
       "truncated BMP pixel data"},
      {"BMP depth 7", Bmp(2, 2, 7, 0, {}, pixels2x2), "depth of 7"},
      {"BMP run-length at 24 bits", Bmp(2, 2, 24, 1, {}, pixels2x2), "compression 1 at 24 bits"},
      {"BMP run-length data without its end",
       Bmp(2, 2, 8, 1, std::vector<std::uint8_t>(1024, 0), {2, 0, 0, 0, 2}),
       "truncated BMP run-length data"},
      {"BMP run-length top-down", Bmp(2, -2, 8, 1, std::vector<std::uint8_t>(1024, 0), {0, 1}),
       "top-down"},
      {"BMP too many pixels", Bmp(65536, 65536, 32, 0, {}, pixels2x2), "too large"},
      // 1 KB of runs holds at most 127,500 pixels, not 16384 x 16384: refused
      // before 1 GiB is allocated and filled.
      {"BMP run-length data far smaller than its pixels",
       Bmp(16384, 16384, 8, 1, std::vector<std::uint8_t>(1024, 0),
           std::vector<std::uint8_t>(1000, 0x11)),
       "cannot hold the 16384 x 16384 pixels"},
      {"BMP colour table larger than the depth", Bmp(2, 2, 1, 0, {}, pixels2x2, 3),
       "colour table of 3 entries"},
      {"BMP unknown header size",
       [] {
         std::vector<std::uint8_t> f = Bmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 0));
         f[14] = 20;
         return f;
       }(),
       "info header size 20"},
  };
}

// Each bad input: exit status 1, one line naming the input, no output file
// (neither OUT nor its temporary), and an older OUT left as it was.
TEST(EncodeTool, BadInputGivesOneLineAndNoOutput) {
  TScratchFolder folder;
  const std::string in = folder.File("in");
  const std::string out = folder.File("out.bmp");
  const std::string older = folder.File("older.bmp");
  WriteAll(older, {1, 2, 3});
  for (const BadCase& c : BadInputs()) {
    SCOPED_TRACE(c.name);
    WriteAll(in, c.file);
    for (const std::string& target : {out, older}) {
      std::ostringstream errors;
      EXPECT_EQ(RunEncodeTool({"bmp", in, target}, errors), 1);
      const std::string line = errors.str();
      EXPECT_EQ(line.rfind("framlet-encode: " + in + ": ", 0), 0u) << line;
      EXPECT_NE(line.find(c.message), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), line.size() - 1) << "exactly one line: " << line;
      EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadAll(older), (std::vector<std::uint8_t>{1, 2, 3}));
  }
}

TEST(EncodeTool, MissingInputFileIsReported) {
  TScratchFolder folder;
  std::ostringstream errors;
  EXPECT_EQ(RunEncodeTool({"jpg", folder.File("nothing.ppm"), folder.File("out.jpg")}, errors), 1);
  EXPECT_NE(errors.str().find("cannot open the file"), std::string::npos) << errors.str();
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.jpg")));
}

TEST(EncodeTool, OutputThatCannotBeWrittenIsReported) {
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  std::ostringstream errors;
  const std::string out = folder.File("missing/out.bmp");
  EXPECT_EQ(RunEncodeTool({"bmp", folder.File("in.ppm"), out}, errors), 1);
  EXPECT_EQ(errors.str().rfind("framlet-encode: " + out + ": ", 0), 0u) << errors.str();
  EXPECT_NE(errors.str().find("cannot be created: path not found"), std::string::npos)
      << errors.str();
}

// An image libjpeg refuses (wider than its 65500 pixels) is reported in
// libjpeg's English words, not by message number.
TEST(EncodeTool, RefusedJpegIsExplainedInEnglish) {
  TScratchFolder folder;
  const int width = 65501;
  WriteAll(folder.File("wide.ppm"), Bytes("P6\n" + std::to_string(width) + " 1\n255\n") +
                                        std::vector<std::uint8_t>(std::size_t(width) * 3, 90));
  std::ostringstream errors;
  const std::string out = folder.File("wide.jpg");
  EXPECT_EQ(RunEncodeTool({"jpg", folder.File("wide.ppm"), out}, errors), 1);
  EXPECT_NE(errors.str().find(out + ": JPEG compression failed: Maximum supported image dimension"),
            std::string::npos)
      << errors.str();
  EXPECT_EQ(errors.str().find("Fehler"), std::string::npos) << errors.str();
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The cause of a failed save by name; other encoder errors as they are.
TEST(EncodeTool, SaveFailuresSayWhatHappened) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    int systemError;
    const char* text;
  } cases[] = {
      {"full disk", std::make_exception_ptr(EWriteError("Stream write error")), ENOSPC,
       "cannot be written: disk full"},
      {"short write, cause unknown", std::make_exception_ptr(EWriteError("Stream write error")), 0,
       "cannot be written: write error"},
      {"read-only folder", std::make_exception_ptr(EFCreateError("Cannot create file")), EACCES,
       "cannot be created: access denied"},
      {"missing folder", std::make_exception_ptr(EFCreateError("Cannot create file")), ENOENT,
       "cannot be created: path not found"},
      {"libjpeg", std::make_exception_ptr(EJPEG(41, "Bogus marker length")), 0,
       "JPEG compression failed: Bogus marker length"},
      {"libjpeg without text", std::make_exception_ptr(EJPEG(41)), 0,
       "JPEG compression failed: libjpeg error 41"},
      {"memory", std::make_exception_ptr(EOutOfMemory("Failed to allocate memory for GIF DIB")), 0,
       "out of memory"},
      {"encoder", std::make_exception_ptr(Exception("Image has no DIB")), ENOSPC,
       "Image has no DIB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      EXPECT_EQ(SaveFailureText(error, c.systemError), c.text);
    }
  }
}

TEST(EncodeTool, WrongCommandLineShowsUsage) {
  const std::vector<std::vector<std::string>> commandLines = {
      {}, {"bmp", "in"}, {"tiff", "in", "out"}, {"bmp", "in", "out", "extra"}};
  for (const std::vector<std::string>& arguments : commandLines) {
    std::ostringstream errors;
    EXPECT_EQ(RunEncodeTool(arguments, errors), 2);
    EXPECT_EQ(errors.str().rfind("usage: framlet-encode", 0), 0u);
  }
}

// bmp and jpg: the region is written as the program writes a grab.
TEST(EncodeTool, WritesTheRegionFile) {
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  std::ostringstream errors;
  ASSERT_EQ(RunEncodeTool({"bmp", folder.File("in.ppm"), folder.File("out.bmp")}, errors), 0)
      << errors.str();
  const std::vector<std::uint8_t> bmp = ReadAll(folder.File("out.bmp"));
  ASSERT_EQ(bmp.size(), 54u + 16);
  EXPECT_EQ(Word(bmp, 28), 32) << "a 32-bit region";
  // Bottom row first: blue, white; then red, green.
  const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255,
                                               0, 0}));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.bmp.tmp")));

  ASSERT_EQ(RunEncodeTool({"jpg", folder.File("in.ppm"), folder.File("out.jpg")}, errors), 0)
      << errors.str();
  const std::vector<std::uint8_t> jpg = ReadAll(folder.File("out.jpg"));
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
}

// gif and png, once this build has their encoders: the file's signature.
TEST(EncodeTool, WritesGifAndPngWhenBuiltWithThem) {
  struct Case {
    const char* format;
    TOutputFormat parsed;
    std::string signature;
  };
  const Case cases[] = {{"gif", TOutputFormat::Gif, "GIF87a"},
                        {"png", TOutputFormat::Png, "\x89PNG\r\n\x1a\n"}};
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = folder.File(std::string("out.") + c.format);
    std::ostringstream errors;
    if (!HasEncoder(c.parsed)) {
      EXPECT_EQ(RunEncodeTool({c.format, folder.File("in.ppm"), out}, errors), 1);
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(RunEncodeTool({c.format, folder.File("in.ppm"), out}, errors), 0) << errors.str();
    const std::vector<std::uint8_t> bytes = ReadAll(out);
    ASSERT_GE(bytes.size(), c.signature.size());
    EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), bytes.begin(),
                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
  }
}

}  // namespace
