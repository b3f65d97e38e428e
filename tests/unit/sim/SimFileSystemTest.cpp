// Files under the temporary root that stands for the drives.

#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/Errors.h"
#include "gfx/Stream.h"
#include "platform/sim/SimDesktop.h"

namespace {

std::string ReadThroughStream(const std::string& path) {
  TFileStream stream(path, TFileMode::fmOpenRead);
  std::string bytes(stream.Size(), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

TEST(SimFileSystem, DrivesAreFoldersUnderTheRootAndGoAwayWithIt) {
  std::filesystem::path root;
  {
    TSimDesktop sim;
    root = sim.Files.Root();
    EXPECT_TRUE(sim.Files.DirectoryExists("C:\\"));
    EXPECT_TRUE(sim.Files.DirectoryExists("c:"));
    EXPECT_FALSE(sim.Files.DirectoryExists("D:\\"));
    sim.Files.AddDrive('d');
    EXPECT_TRUE(sim.Files.DirectoryExists("D:\\"));
    EXPECT_EQ(sim.Files.HostPath("C:\\a\\b.txt"), Utf8Of(root / "C" / "a" / "b.txt"));
    EXPECT_EQ(sim.Platform().FileSystem.ExePath(), "C:\\Program Files\\Framlet\\Framlet.exe");
    EXPECT_TRUE(sim.Files.DirectoryExists("C:\\Program Files\\Framlet\\"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(SimFileSystem, FileStreamsOpenProgramPaths) {
  TSimDesktop sim;
  ASSERT_TRUE(sim.Files.ForceDirectories("C:\\Pictures"));
  {
    TFileStream stream("C:\\Pictures\\0001.bmp", TFileMode::fmCreate);
    stream.WriteBuffer("BM", 2);
    stream.Close();
  }
  EXPECT_TRUE(sim.Files.FileExists("c:\\PICTURES\\0001.BMP"));
  EXPECT_EQ(sim.Files.ReadFile("C:\\Pictures\\0001.bmp"), "BM");
  EXPECT_EQ(ReadThroughStream("c:/pictures/0001.bmp"), "BM");
  EXPECT_THROW(TFileStream("Q:\\x.bmp", TFileMode::fmCreate), EFCreateError);
}

TEST(SimFileSystem, NamesMatchRegardlessOfCase) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\Program Files\\Framlet\\Ding.WAV", "x");
  struct Case {
    const char* path;
    bool file;
    bool folder;
  } cases[] = {
      {"C:\\program files\\framlet\\ding.wav", true, false},
      {"C:\\PROGRAM FILES\\FRAMLET\\", false, true},
      {"C:\\Program Files\\Framlet\\", false, true},  // a folder is not a file
      {"C:\\Program Files\\Framlet\\..\\Framlet\\Ding.wav", true, false},
      {"C:\\Program Files\\Framlet\\Ding.wav\\", false, false},
      {"C:\\Program Files\\Framlet\\*.wav", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sim.Files.FileExists(c.path), c.file);
    EXPECT_EQ(sim.Files.DirectoryExists(c.path), c.folder);
  }
}

TEST(SimFileSystem, PathsNeverLeaveTheRoot) {
  TSimDesktop sim;
  const std::string host = sim.Files.HostPath("C:\\..\\..\\..\\etc\\passwd");
  EXPECT_EQ(host, Utf8Of(sim.Files.Root() / "C" / "etc" / "passwd"));
  EXPECT_EQ(sim.Files.HostPath("C:\\a<b"), "");
  EXPECT_EQ(sim.Files.HostPath("1:\\a"), "");
}

TEST(SimFileSystem, ForceDirectoriesMakesParentsButNoDrive) {
  TSimDesktop sim;
  EXPECT_TRUE(sim.Files.ForceDirectories("C:\\Users\\me\\AppData\\Roaming\\Ostrowerk\\Framlet"));
  EXPECT_TRUE(sim.Files.DirectoryExists("C:\\Users\\me\\AppData\\Roaming\\Ostrowerk\\Framlet"));
  EXPECT_TRUE(sim.Files.ForceDirectories("C:\\Users\\me\\"));  // exists already
  EXPECT_FALSE(sim.Files.ForceDirectories("Q:\\Pictures"));
  EXPECT_FALSE(sim.Files.DirectoryExists("Q:\\"));
  sim.Files.WriteFile("C:\\file", "x");
  EXPECT_FALSE(sim.Files.ForceDirectories("C:\\file\\below"));
}

TEST(SimFileSystem, LockedFolderTakesNothingNew) {
  TSimDesktop sim;
  sim.Files.ForceDirectories("C:\\Locked");
  sim.Files.WriteFile("C:\\Locked\\old.ini", "[General]");
  sim.Files.WriteFile("C:\\source.ini", "x");
  sim.Files.LockFolder("C:\\Locked", true);
  EXPECT_FALSE(sim.Files.ForceDirectories("C:\\Locked\\Sub"));
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\source.ini", "C:\\Locked\\new.ini", true));
  EXPECT_FALSE(sim.Files.RenameFile("C:\\source.ini", "C:\\Locked\\new.ini"));
  EXPECT_THROW(TFileStream("C:\\Locked\\new.ini", TFileMode::fmCreate), EFCreateError);
  EXPECT_EQ(ReadThroughStream("C:\\Locked\\old.ini"), "[General]");  // reading still works
  sim.Files.LockFolder("C:\\Locked", false);
  EXPECT_TRUE(sim.Files.ForceDirectories("C:\\Locked\\Sub"));
}

TEST(SimFileSystem, ReadOnlyFileCannotBeReplaced) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\Framlet.ini", "old");
  sim.Files.WriteFile("C:\\Framlet.tmp", "new");
  sim.Files.SetReadOnly("C:\\Framlet.ini", true);
  EXPECT_FALSE(sim.Files.RenameFile("C:\\Framlet.tmp", "C:\\Framlet.ini"));
  EXPECT_FALSE(sim.Files.RemoveFile("C:\\Framlet.ini"));
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\Framlet.tmp", "C:\\Framlet.ini", false));
  EXPECT_EQ(sim.Files.ReadFile("C:\\Framlet.ini"), "old");
  sim.Files.SetReadOnly("C:\\Framlet.ini", false);
  EXPECT_TRUE(sim.Files.RenameFile("C:\\Framlet.tmp", "C:\\Framlet.ini"));
  EXPECT_EQ(sim.Files.ReadFile("C:\\Framlet.ini"), "new");
  EXPECT_FALSE(sim.Files.FileExists("C:\\Framlet.tmp"));
}

TEST(SimFileSystem, CopyFailIfExistsLeavesTheTargetAlone) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\a.ini", "a");
  sim.Files.WriteFile("C:\\b.ini", "b");
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\a.ini", "C:\\b.ini", true));
  EXPECT_EQ(sim.Files.ReadFile("C:\\b.ini"), "b");
  EXPECT_TRUE(sim.Files.CopyOneFile("C:\\a.ini", "C:\\c.ini", true));
  EXPECT_EQ(sim.Files.ReadFile("C:\\c.ini"), "a");
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\missing.ini", "C:\\d.ini", true));
}

TEST(SimFileSystem, WildcardSearchListsFilesAndFoldersByName) {
  TSimDesktop sim;
  const std::string folder = "C:\\Program Files\\Framlet\\";
  sim.Files.WriteFile(folder + "b.WAV", "");
  sim.Files.WriteFile(folder + "A.wav", "");
  sim.Files.WriteFile(folder + "notes.txt", "");
  sim.Files.WriteFile(folder + "x.wave", "");
  sim.Files.ForceDirectories(folder + "folder.wav");
  const std::vector<TFoundFile> found = sim.Platform().FileSystem.FindFiles(folder + "*.wav");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Name, "A.wav");
  EXPECT_EQ(found[1].Name, "b.WAV");
  EXPECT_EQ(found[2].Name, "folder.wav");
  EXPECT_TRUE(found[2].IsDirectory);
  EXPECT_TRUE(sim.Files.FindFiles("C:\\Nowhere\\*.wav").empty());
}

}  // namespace
