#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <sstream>

#include "codecs/input/InputImage.h"
#include "codecs/output/JpegError.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "main/encode/EncodeTool.h"
#include "main/encode/FailureText.h"
#include "unit/input/InputTestFiles.h"
#include "unit/output/OutputTestSupport.h"

using namespace input_test;

namespace {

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
      EXPECT_EQ(RunEncodeTool({"bmp", in, target}, HostFileSystem(), errors), 1);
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
  EXPECT_EQ(RunEncodeTool({"jpg", folder.File("nothing.ppm"), folder.File("out.jpg")},
                          HostFileSystem(), errors),
            1);
  EXPECT_NE(errors.str().find("cannot open the file"), std::string::npos) << errors.str();
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.jpg")));
}

TEST(EncodeTool, OutputThatCannotBeWrittenIsReported) {
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  std::ostringstream errors;
  const std::string out = folder.File("missing/out.bmp");
  EXPECT_EQ(RunEncodeTool({"bmp", folder.File("in.ppm"), out}, HostFileSystem(), errors), 1);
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
  EXPECT_EQ(RunEncodeTool({"jpg", folder.File("wide.ppm"), out}, HostFileSystem(), errors), 1);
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
    EXPECT_EQ(RunEncodeTool(arguments, HostFileSystem(), errors), 2);
    EXPECT_EQ(errors.str().rfind("usage: framlet-encode", 0), 0u);
  }
}

// bmp and jpg: the region is written as the program writes a grab.
TEST(EncodeTool, WritesTheRegionFile) {
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  std::ostringstream errors;
  ASSERT_EQ(RunEncodeTool({"bmp", folder.File("in.ppm"), folder.File("out.bmp")}, HostFileSystem(),
                          errors),
            0)
      << errors.str();
  const std::vector<std::uint8_t> bmp = ReadAll(folder.File("out.bmp"));
  ASSERT_EQ(bmp.size(), 54u + 16);
  EXPECT_EQ(Word(bmp, 28), 32) << "a 32-bit region";
  // Bottom row first: blue, white; then red, green.
  const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255,
                                               0, 0}));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.bmp.tmp")));

  ASSERT_EQ(RunEncodeTool({"jpg", folder.File("in.ppm"), folder.File("out.jpg")}, HostFileSystem(),
                          errors),
            0)
      << errors.str();
  const std::vector<std::uint8_t> jpg = ReadAll(folder.File("out.jpg"));
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
}

// A file that happens to be called OUT.tmp is the user's: it stays.
TEST(EncodeTool, UsersFileUnderTheTemporaryNameStays) {
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  WriteAll(folder.File("out.bmp.tmp"), {4, 5, 6});
  std::ostringstream errors;
  ASSERT_EQ(RunEncodeTool({"bmp", folder.File("in.ppm"), folder.File("out.bmp")}, HostFileSystem(),
                          errors),
            0)
      << errors.str();
  EXPECT_EQ(ReadAll(folder.File("out.bmp.tmp")), (std::vector<std::uint8_t>{4, 5, 6}));
  EXPECT_EQ(ReadAll(folder.File("out.bmp")).size(), 54u + 16);
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.bmp.1.tmp")));
}

// gif and png: the file's signature.
TEST(EncodeTool, WritesGifAndPng) {
  struct Case {
    const char* format;
    std::string signature;
  };
  const Case cases[] = {{"gif", "GIF87a"}, {"png", "\x89PNG\r\n\x1a\n"}};
  TScratchFolder folder;
  WriteAll(folder.File("in.ppm"), Ppm2x2());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = folder.File(std::string("out.") + c.format);
    std::ostringstream errors;
    ASSERT_EQ(RunEncodeTool({c.format, folder.File("in.ppm"), out}, HostFileSystem(), errors), 0)
        << errors.str();
    const std::vector<std::uint8_t> bytes = ReadAll(out);
    ASSERT_GE(bytes.size(), c.signature.size());
    EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), bytes.begin(),
                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
  }
}

}  // namespace
