#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "gfx/Errors.h"
#include "gfx/StdioFileStream.h"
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

// TStdioFileStream on C streams the test opens itself (ASCII paths, so the
// narrow fopen serves on every host).
class StdioFileStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("framlet_stream_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  static std::unique_ptr<TStdioFileStream> Open(const std::string& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) throw std::runtime_error("cannot open " + path);
    return std::make_unique<TStdioFileStream>(file, path);
  }
  static std::string Contents(const std::string& path) {
    const auto in = Open(path, "rb");
    std::string text(std::size_t(in->Size()), '\0');
    in->ReadBuffer(text.data(), text.size());
    return text;
  }

  fs::path folder_;
};

TEST_F(StdioFileStreamTest, WritesSeeksAndReadsBack) {
  const std::string path = PathOf("data.bin");
  const auto out = Open(path, "w+b");
  out->WriteBuffer("abc", 3);
  out->WriteDWord(0x64636261);
  EXPECT_EQ(out->Position(), 7u);
  EXPECT_EQ(out->Size(), 7u);
  EXPECT_EQ(out->Path(), path);
  out->Close();
  out->Close();  // a second close does nothing
  EXPECT_EQ(Contents(path), "abcabcd");

  // A file can be read back through the same stream, and written again
  // after reading, without an explicit seek between.
  const auto both = Open(PathOf("both.bin"), "w+b");
  both->WriteBuffer("12345", 5);
  both->SetPosition(1);
  char pair[2] = {};
  both->ReadBuffer(pair, 2);
  EXPECT_EQ(std::string(pair, 2), "23");
  both->WriteBuffer("x", 1);
  both->SetPosition(0);
  char all[5] = {};
  both->ReadBuffer(all, 5);
  EXPECT_EQ(std::string(all, 5), "123x5");
  both->WriteBuffer("6", 1);
  both->Close();
  EXPECT_EQ(Contents(PathOf("both.bin")), "123x56");

  const auto in = Open(path, "rb");
  EXPECT_EQ(in->Size(), 7u);
  in->SetPosition(3);
  char buffer[8] = {};
  in->ReadBuffer(buffer, 4);
  EXPECT_EQ(std::string(buffer), "abcd");
  EXPECT_THROW(in->ReadBuffer(buffer, 1), EReadError);
}

TEST(FileErrors, CausesBecomeSentencesAfterThePath) {
  struct Case {
    int error;
    TFileErrorCause cause;
    const char* text;
  } cases[] = {
      {ENOSPC, TFileErrorCause::DiskFull, "Cannot write file \"C:\\a.png\". The disk is full."},
      {EACCES, TFileErrorCause::AccessDenied, "Cannot write file \"C:\\a.png\". Access is denied."},
      {EROFS, TFileErrorCause::ReadOnlyFileSystem,
       "Cannot write file \"C:\\a.png\". The file system is read-only."},
      {ELOOP, TFileErrorCause::TooManyLinks,
       "Cannot write file \"C:\\a.png\". The path has too many symbolic links (or a loop of them)."},
      {ENAMETOOLONG, TFileErrorCause::NameTooLong,
       "Cannot write file \"C:\\a.png\". The path or a name in it is too long."},
      {EISDIR, TFileErrorCause::IsAFolder,
       "Cannot write file \"C:\\a.png\". It is a folder, not a file."},
      {ENOENT, TFileErrorCause::FileNotFound,
       "Cannot write file \"C:\\a.png\". The file was not found."},
      {EEXIST, TFileErrorCause::FileExists,
       "Cannot write file \"C:\\a.png\". The file already exists."},
      {EIO, TFileErrorCause::Unknown, "Cannot write file \"C:\\a.png\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FileErrorCauseOfErrno(c.error), c.cause);
    EXPECT_EQ(FileErrorText(TFileOperation::Write, "C:\\a.png", c.cause), c.text);
  }
  EXPECT_EQ(FileErrorCauseOfErrno(ENOENT, TFileErrorCause::PathNotFound),
            TFileErrorCause::PathNotFound);
}

#ifndef _WIN32
TEST_F(StdioFileStreamTest, FullDeviceRaisesWriteErrorWithItsCause) {
  // Small writes are buffered: the failure surfaces when Close flushes.
  const auto small = Open("/dev/full", "wb");
  small->WriteBuffer("abc", 3);
  try {
    small->Close();
    ADD_FAILURE() << "closed";
  } catch (const EWriteError& error) {
    EXPECT_EQ(error.Cause(), TFileErrorCause::DiskFull);
    EXPECT_STREQ(error.what(), "Cannot write file \"/dev/full\". The disk is full.");
  }

  // A write larger than the buffer fails at once.
  const auto large = Open("/dev/full", "wb");
  const std::vector<std::uint8_t> block(1 << 20, 0x55);
  EXPECT_THROW(large->WriteBuffer(block.data(), block.size()), EWriteError);
}
#endif

}  // namespace
