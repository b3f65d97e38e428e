// The portal's answer names a file: only a local file:// URI is followed,
// the file is read without following a link or opening a pipe, and it is
// removed only when it is the portal's new file, ours alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/WaylandPortalFile.h"

namespace {

TEST(PortalFile, OnlyLocalFileUrisGiveAPath) {
  const struct {
    const char* Uri;
    std::optional<std::string> Path;
  } cases[] = {
      {"file:///tmp/out.png", "/tmp/out.png"},
      {"file://localhost/home/u/Screenshot-1.png", "/home/u/Screenshot-1.png"},
      {"file:///home/u/Bilder/Bildschirmfoto%20vom%202027.png",
       "/home/u/Bilder/Bildschirmfoto vom 2027.png"},
      {"file:///home/u/%C3%BCber.png",
       "/home/u/\xC3\xBC"
       "ber.png"},
      {"file://otherhost/tmp/out.png", std::nullopt},
      {"http://localhost/tmp/out.png", std::nullopt},
      {"/tmp/out.png", std::nullopt},
      {"file:tmp/out.png", std::nullopt},
      {"file://", std::nullopt},
      {"file:///tmp/out.png?x=1", std::nullopt},
      {"file:///tmp/out.png#top", std::nullopt},
      {"file:///tmp/out%00.png", std::nullopt},
      {"file:///tmp/out%2", std::nullopt},
      {"file:///tmp/out%zz.png", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Uri);
    EXPECT_EQ(LocalPathOfFileUri(row.Uri), row.Path);
  }
}

class PortalFileTake : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "framlet-portal-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::timespec Before() {
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= 1;
    return now;
  }

  std::filesystem::path folder_;
};

TEST_F(PortalFileTake, TheNewFileIsReadAndRemoved) {
  const std::timespec requested = Before();
  const std::string path = Write("out.png", "picture bytes");
  std::vector<std::uint8_t> bytes;
  bool removed = false;
  std::string error;
  ASSERT_TRUE(TakePortalFile(path, requested, bytes, removed, error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "picture bytes");
  EXPECT_TRUE(removed);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PortalFileTake, AFileOlderThanTheRequestOrWithASecondNameStays) {
  const std::string old = Write("old.png", "the user's picture");
  std::timespec later{};
  clock_gettime(CLOCK_REALTIME, &later);
  later.tv_sec += 5;
  const std::string linked = Write("linked.png", "shared");
  std::filesystem::create_hard_link(linked, folder_ / "other-name.png");
  for (const auto& [path, notBefore] : {std::pair{old, later}, std::pair{linked, Before()}}) {
    SCOPED_TRACE(path);
    std::vector<std::uint8_t> bytes;
    bool removed = true;
    std::string error;
    ASSERT_TRUE(TakePortalFile(path, notBefore, bytes, removed, error)) << error;
    EXPECT_FALSE(removed);
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}

TEST_F(PortalFileTake, LinksPipesAndFoldersAreNotRead) {
  const std::string target = Write("target.png", "elsewhere");
  const std::string link = (folder_ / "link.png").string();
  std::filesystem::create_symlink(target, link);
  const std::string pipe = (folder_ / "pipe.png").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string missing = (folder_ / "missing.png").string();
  for (const std::string& path : {link, pipe, folder_.string(), missing}) {
    SCOPED_TRACE(path);
    std::vector<std::uint8_t> bytes;
    bool removed = true;
    std::string error;
    EXPECT_FALSE(TakePortalFile(path, Before(), bytes, removed, error));
    EXPECT_FALSE(removed);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
