#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) bytes.push_back(std::uint8_t(v));
  return bytes;
}

TEST(MemoryStream, WritesReadsAndSeeks) {
  TMemoryStream stream;
  stream.WriteByte(0x01);
  stream.WriteWord(0x0302);
  stream.WriteDWord(0x07060504);
  EXPECT_EQ(stream.Bytes(), Bytes({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(stream.Position(), 7u);

  stream.SetPosition(2);  // overwrite in the middle
  stream.WriteWord(0xAAAA);
  EXPECT_EQ(stream.Bytes(), Bytes({1, 2, 0xAA, 0xAA, 5, 6, 7}));

  stream.SetPosition(9);  // past the end: the gap becomes zeros
  stream.WriteByte(9);
  EXPECT_EQ(stream.Bytes(), Bytes({1, 2, 0xAA, 0xAA, 5, 6, 7, 0, 0, 9}));
  EXPECT_EQ(stream.Size(), 10u);

  stream.SetPosition(8);
  std::uint8_t buffer[4] = {};
  EXPECT_EQ(stream.Read(buffer, 4), 2u);
  EXPECT_EQ(buffer[1], 9);
  EXPECT_EQ(stream.Read(buffer, 4), 0u);
  stream.SetPosition(20);
  EXPECT_EQ(stream.Read(buffer, 4), 0u);

  stream.SetPosition(7);
  EXPECT_THROW(stream.ReadBuffer(buffer, 4), EReadError);
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(stream.Position(), 0u);
}

class FileStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("framlet_stream_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    SetFilePathMapper({});
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // A UTF-8 path (std::filesystem's narrow strings are the ANSI code page on Windows).
  std::string PathOf(const std::string& name) const {
    const std::u8string folder = folder_.u8string();
    return std::string(folder.begin(), folder.end()) + "/" + name;
  }
  // The file's bytes, read back through a second stream (the mapper must be
  // reset when `path` is a host path).
  static std::string Contents(const std::string& path) {
    TFileStream in(path, TFileMode::fmOpenRead);
    std::string text(std::size_t(in.Size()), '\0');
    in.ReadBuffer(text.data(), text.size());
    return text;
  }

  fs::path folder_;
};

TEST_F(FileStreamTest, CreatesTruncatesAndReadsBack) {
  const std::string path = PathOf("data.bin");
  {
    TFileStream old(path, TFileMode::fmCreate);
    old.WriteBuffer("an older and longer file", 24);
  }
  TFileStream out(path, TFileMode::fmCreate);
  out.WriteBuffer("abc", 3);
  out.WriteDWord(0x64636261);
  EXPECT_EQ(out.Position(), 7u);
  EXPECT_EQ(out.Size(), 7u);
  out.Close();
  out.Close();  // a second close does nothing
  EXPECT_EQ(Contents(path), "abcabcd");

  // A created file can be read back through the same stream, and written
  // again after reading, without an explicit seek between.
  TFileStream both(PathOf("both.bin"), TFileMode::fmCreate);
  both.WriteBuffer("12345", 5);
  both.SetPosition(1);
  char pair[2] = {};
  both.ReadBuffer(pair, 2);
  EXPECT_EQ(std::string(pair, 2), "23");
  both.WriteBuffer("x", 1);
  both.SetPosition(0);
  char all[5] = {};
  both.ReadBuffer(all, 5);
  EXPECT_EQ(std::string(all, 5), "123x5");
  both.WriteBuffer("6", 1);
  both.Close();
  EXPECT_EQ(Contents(PathOf("both.bin")), "123x56");

  TFileStream in(path, TFileMode::fmOpenRead);
  EXPECT_EQ(in.Size(), 7u);
  in.SetPosition(3);
  char buffer[8] = {};
  in.ReadBuffer(buffer, 4);
  EXPECT_EQ(std::string(buffer), "abcd");
  EXPECT_THROW(in.ReadBuffer(buffer, 1), EReadError);
}

TEST_F(FileStreamTest, FailuresNameThePathAndTheReason) {
  const std::string missingFolder = PathOf("no such folder") + "/file.bmp";
  try {
    TFileStream stream(missingFolder, TFileMode::fmCreate);
    ADD_FAILURE() << "created";
  } catch (const EFCreateError& e) {
    const std::string expected = "Cannot create file \"" + missingFolder + "\". ";
    EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    EXPECT_GT(std::string(e.what()).size(), expected.size());  // the system's reason follows
  }
  try {
    TFileStream stream(PathOf("absent.bin"), TFileMode::fmOpenRead);
    ADD_FAILURE() << "opened";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + PathOf("absent.bin") + "\". "),
              std::string::npos);
  }
  // A folder cannot be created as a file.
  EXPECT_THROW(TFileStream(PathOf(""), TFileMode::fmCreate), EFCreateError);
}

#ifndef _WIN32
TEST_F(FileStreamTest, FullDeviceRaisesWriteError) {
  // Small writes are buffered: the failure surfaces when Close flushes.
  TFileStream small("/dev/full", TFileMode::fmCreate);
  small.WriteBuffer("abc", 3);
  EXPECT_THROW(small.Close(), EWriteError);

  // A write larger than the buffer fails at once.
  TFileStream large("/dev/full", TFileMode::fmCreate);
  const std::vector<std::uint8_t> block(1 << 20, 0x55);
  EXPECT_THROW(large.WriteBuffer(block.data(), block.size()), EWriteError);
}
#endif

TEST_F(FileStreamTest, PathsGoThroughTheMapperAndMayHoldAnyCharacters) {
  SetFilePathMapper([this](const std::string& programPath) {
    EXPECT_EQ(programPath.substr(0, 3), "C:\\");
    return PathOf(programPath.substr(3));
  });
  const std::string name = "Bilder \xC3\xBC\xE2\x82\xAC \xF0\x9F\x93\xB7.png";  // ü € and a camera
  TFileStream out("C:\\" + name, TFileMode::fmCreate);
  out.WriteByte('x');
  out.Close();
  EXPECT_EQ(out.Path(), "C:\\" + name);
  EXPECT_EQ(MapFilePath("C:\\a"), PathOf("a"));
  SetFilePathMapper({});
  EXPECT_EQ(MapFilePath("C:\\a"), "C:\\a");
  EXPECT_EQ(Contents(PathOf(name)), "x");
  EXPECT_TRUE(fs::exists(folder_ / fs::u8path(name)));
}

}  // namespace
