// File streams, renames and their causes on the host's own file system.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>

#include "platform/posix/PosixFileSystem.h"
#include "support/ReadHostFile.h"

namespace fs = std::filesystem;

namespace {

class PosixFileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("framlet-posix-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Contents(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadHostFile(path);
    return std::string(bytes.begin(), bytes.end());
  }
  TFileErrorCause CreationCause(const std::string& path) {
    try {
      files_.CreateNewFile(path);
    } catch (const EFCreateError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
      return error.Cause();
    }
    return TFileErrorCause::None;
  }
  TFileErrorCause OpeningCause(const std::string& path) {
    try {
      files_.OpenFileForRead(path);
    } catch (const EFOpenError& error) {
      return error.Cause();
    }
    return TFileErrorCause::None;
  }

  fs::path folder_;
  TPosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, NewFilesAreWrittenAndReadBack) {
  const std::string path = PathOf("Bilder \xC3\xBC.png");
  {
    const std::unique_ptr<TFileStream> out = files_.CreateNewFile(path);
    out->WriteBuffer("abc", 3);
    out->Close();
  }
  EXPECT_TRUE(files_.FileExists(path));
  const std::unique_ptr<TFileStream> in = files_.OpenFileForRead(path);
  EXPECT_EQ(in->Size(), 3u);
  char text[3] = {};
  in->ReadBuffer(text, 3);
  EXPECT_EQ(std::string(text, 3), "abc");
}

TEST_F(PosixFileSystemTest, FailuresCarryTheirCause) {
  std::ofstream(PathOf("there.bmp")) << "old";
  fs::create_directory(folder_ / "locked");
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(CreationCause(PathOf("there.bmp")), TFileErrorCause::FileExists);
  EXPECT_EQ(Contents(PathOf("there.bmp")), "old");
  EXPECT_EQ(CreationCause(PathOf("missing/x.bmp")), TFileErrorCause::PathNotFound);
  EXPECT_EQ(OpeningCause(PathOf("absent.bmp")), TFileErrorCause::FileNotFound);
  EXPECT_EQ(OpeningCause(folder_.string()), TFileErrorCause::IsAFolder);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(CreationCause(PathOf("locked/x.bmp")), TFileErrorCause::AccessDenied);
    EXPECT_EQ(files_.ForceDirectories(PathOf("locked/new/")), TFileErrorCause::AccessDenied);
  }
  EXPECT_EQ(files_.ForceDirectories(PathOf("a/b/c/")), TFileErrorCause::None);
  EXPECT_EQ(files_.ForceDirectories(PathOf("a/b/c")), TFileErrorCause::None);  // there already
  EXPECT_EQ(files_.ForceDirectories(PathOf("there.bmp")), TFileErrorCause::FileExists);
  EXPECT_EQ(files_.ForceDirectories(PathOf("there.bmp/below/")), TFileErrorCause::FileExists);
}

// Each failure the system names gets its own cause, never a wrong one
// ("The path was not found." for a folder that is there) or none.
TEST_F(PosixFileSystemTest, SystemRefusalsKeepTheirOwnCause) {
  fs::create_symlink("loop", PathOf("loop"));
  const std::string longName(100 * 1024, 'n');
  fs::create_directory(PathOf("Framlet.ini"));
  std::ofstream(PathOf("new.tmp")) << "";
  struct Case {
    const char* name;
    TFileErrorCause cause;
    TFileErrorCause expected;
  };
  const Case cases[] = {
      {"a file in /proc", CreationCause("/proc/0001.png.tmp"), TFileErrorCause::NotAllowedHere},
      {"a folder in /proc", files_.ForceDirectories("/proc/grabs/"), TFileErrorCause::NotAllowedHere},
      {"a link loop", CreationCause(PathOf("loop/0001.png")), TFileErrorCause::TooManyLinks},
      {"a folder through a link loop", files_.ForceDirectories(PathOf("loop/grabs/")),
       TFileErrorCause::TooManyLinks},
      {"a 100 KB path", CreationCause(PathOf(longName)), TFileErrorCause::NameTooLong},
      {"a 100 KB folder", files_.ForceDirectories(PathOf(longName) + "/"),
       TFileErrorCause::NameTooLong},
      {"a folder where the file goes", files_.RenameFile(PathOf("new.tmp"), PathOf("Framlet.ini"), true),
       TFileErrorCause::IsAFolder},
      {"a folder opened as a file", OpeningCause(PathOf("Framlet.ini")), TFileErrorCause::IsAFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cause, c.expected);
  }
}

// Only regular files are opened, and anything else is refused at once: a
// pipe would block open(2) until a writer comes.
TEST_F(PosixFileSystemTest, OnlyRegularFilesAreOpenedAndOthersAreRefusedAtOnce) {
  ASSERT_EQ(mkfifo(PathOf("pipe.ini").c_str(), 0600), 0);
  fs::create_symlink(PathOf("pipe.ini"), PathOf("link to pipe.ini"));
  const auto started = std::chrono::steady_clock::now();
  for (const std::string& path : {PathOf("pipe.ini"), PathOf("link to pipe.ini"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    try {
      files_.OpenFileForRead(path);
      ADD_FAILURE() << "opened";
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Cause(), TFileErrorCause::NotAFile);
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

// A picture number is taken by any entry of its name: a new file cannot
// get a name a link (even a dangling one), a folder or a pipe holds.
TEST_F(PosixFileSystemTest, EveryKindOfEntryIsThereForANewName) {
  std::ofstream(PathOf("0001.bmp")) << "";
  fs::create_symlink(PathOf("gone.png"), PathOf("0002.png"));
  fs::create_directory(PathOf("0003.jpg"));
  ASSERT_EQ(mkfifo(PathOf("0004.gif").c_str(), 0600), 0);
  for (const char* name : {"0001.bmp", "0002.png", "0003.jpg", "0004.gif"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(files_.EntryExists(PathOf(name)));
  }
  EXPECT_FALSE(files_.FileExists(PathOf("0002.png"))) << "a dangling link is no file";
  EXPECT_FALSE(files_.EntryExists(PathOf("0005.png")));
  EXPECT_FALSE(files_.EntryExists(""));
}

TEST_F(PosixFileSystemTest, RenameReplacesOnlyWhenAsked) {
  std::ofstream(PathOf("a.tmp")) << "new";
  std::ofstream(PathOf("a.png")) << "old";
  EXPECT_EQ(files_.RenameFile(PathOf("a.tmp"), PathOf("a.png"), false),
            TFileErrorCause::FileExists);
  EXPECT_EQ(Contents(PathOf("a.png")), "old");
  EXPECT_TRUE(files_.FileExists(PathOf("a.tmp")));
  EXPECT_EQ(files_.RenameFile(PathOf("a.tmp"), PathOf("b.png"), false), TFileErrorCause::None);
  EXPECT_FALSE(files_.FileExists(PathOf("a.tmp")));
  EXPECT_EQ(files_.RenameFile(PathOf("b.png"), PathOf("a.png"), true), TFileErrorCause::None);
  EXPECT_EQ(Contents(PathOf("a.png")), "new");
  EXPECT_EQ(files_.RenameFile(PathOf("gone"), PathOf("c.png"), true),
            TFileErrorCause::FileNotFound);
}

// As on Windows, a pattern lists every kind of entry, hidden ones (a leading
// dot) and folders included, and matches names in any case; "." and ".."
// never.
TEST_F(PosixFileSystemTest, FindFilesListsHiddenEntriesAndFoldersAlikeInAnyCase) {
  std::ofstream(PathOf("Beep.wav")) << "";
  std::ofstream(PathOf(".quiet.wav")) << "";
  std::ofstream(PathOf("Shutter Long.WAV")) << "";
  std::ofstream(PathOf("click.Wav")) << "";
  std::ofstream(PathOf("notes.txt")) << "";
  std::ofstream(PathOf("wav")) << "";
  fs::create_directories(PathOf("folder.wav"));
  std::set<std::string> names;
  for (const TFoundFile& found : files_.FindFiles(PathOf("*.wav")))
    names.insert(found.Name + (found.IsDirectory ? "/" : ""));
  EXPECT_EQ(names, (std::set<std::string>{".quiet.wav", "Beep.wav", "Shutter Long.WAV", "click.Wav",
                                          "folder.wav/"}));
  std::set<std::string> all;
  for (const TFoundFile& found : files_.FindFiles(PathOf("*"))) all.insert(found.Name);
  EXPECT_FALSE(all.count(".") || all.count(".."));
}

}  // namespace
