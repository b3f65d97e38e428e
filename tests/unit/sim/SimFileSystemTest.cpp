// Files under the temporary root that stands for the drives.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "gfx/Errors.h"
#include "gfx/Stream.h"
#include "platform/sim/SimDesktop.h"

namespace {

std::string ReadThroughStream(IFileSystem& files, const std::string& path) {
  const std::unique_ptr<TFileStream> stream = files.OpenFileForRead(path);
  std::string bytes(stream->Size(), '\0');
  stream->ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

TFileErrorCause CreationCause(IFileSystem& files, const std::string& path) {
  try {
    files.CreateNewFile(path);
  } catch (const EFCreateError& error) {
    return error.Cause();
  }
  return TFileErrorCause::None;
}

TFileErrorCause OpeningCause(IFileSystem& files, const std::string& path) {
  try {
    files.OpenFileForRead(path);
  } catch (const EFOpenError& error) {
    return error.Cause();
  }
  return TFileErrorCause::None;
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

TEST(SimFileSystem, FileStreamsOpenProgramPathsWithAnyCharacters) {
  TSimDesktop sim;
  ASSERT_EQ(sim.Files.ForceDirectories("C:\\Pictures"), TFileErrorCause::None);
  const std::string name = "C:\\Pictures\\Bilder \xC3\xBC\xE2\x82\xAC \xF0\x9F\x93\xB7.bmp";
  {
    const std::unique_ptr<TFileStream> stream = sim.Files.CreateNewFile(name);
    stream->WriteBuffer("BM", 2);
    EXPECT_EQ(stream->Path(), name);
    stream->Close();
  }
  EXPECT_TRUE(
      sim.Files.FileExists("c:\\PICTURES\\bilder \xC3\xBC\xE2\x82\xAC \xF0\x9F\x93\xB7.BMP"));
  EXPECT_EQ(sim.Files.ReadFile(name), "BM");
  EXPECT_EQ(
      ReadThroughStream(sim.Files, "c:/pictures/Bilder \xC3\xBC\xE2\x82\xAC \xF0\x9F\x93\xB7.bmp"),
      "BM");
}

TEST(SimFileSystem, FailuresCarryTheirCause) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\Pictures\\0001.bmp", "old");
  sim.Files.ForceDirectories("C:\\Locked");
  sim.Files.LockFolder("C:\\Locked", true);
  EXPECT_EQ(CreationCause(sim.Files, "C:\\Pictures\\0001.BMP"), TFileErrorCause::FileExists);
  EXPECT_EQ(sim.Files.ReadFile("C:\\Pictures\\0001.bmp"), "old");
  EXPECT_EQ(CreationCause(sim.Files, "C:\\Nowhere\\0001.bmp"), TFileErrorCause::PathNotFound);
  EXPECT_EQ(CreationCause(sim.Files, "Q:\\0001.bmp"), TFileErrorCause::PathNotFound);
  EXPECT_EQ(CreationCause(sim.Files, "C:\\Locked\\0001.bmp"), TFileErrorCause::AccessDenied);
  EXPECT_EQ(OpeningCause(sim.Files, "C:\\Pictures\\0002.bmp"), TFileErrorCause::FileNotFound);
  EXPECT_EQ(OpeningCause(sim.Files, "C:\\Nowhere\\0001.bmp"), TFileErrorCause::PathNotFound);
  EXPECT_EQ(OpeningCause(sim.Files, "C:\\Pictures"), TFileErrorCause::AccessDenied);
  try {
    sim.Files.CreateNewFile("C:\\Nowhere\\0001.bmp");
  } catch (const EFCreateError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot create file \"C:\\Nowhere\\0001.bmp\". The path was not found.");
  }

  sim.Files.WriteFile("C:\\a.tmp", "a");
  EXPECT_EQ(sim.Files.RenameFile("C:\\a.tmp", "C:\\Pictures\\0001.bmp", false),
            TFileErrorCause::FileExists);
  EXPECT_EQ(sim.Files.ReadFile("C:\\Pictures\\0001.bmp"), "old");
  EXPECT_EQ(sim.Files.RenameFile("C:\\a.tmp", "C:\\Pictures\\0001.bmp", true),
            TFileErrorCause::None);
  EXPECT_EQ(sim.Files.ReadFile("C:\\Pictures\\0001.bmp"), "a");
  EXPECT_EQ(sim.Files.RenameFile("C:\\a.tmp", "C:\\b.tmp", false), TFileErrorCause::FileNotFound);
}

// A full disk takes what fits and fails the write with DiskFull, as a real
// one does; space comes back only through SetFreeSpace.
TEST(SimFileSystem, FullDiskWritesWhatFitsAndFails) {
  TSimDesktop sim;
  sim.Files.SetFreeSpace(5);
  const std::unique_ptr<TFileStream> stream = sim.Files.CreateNewFile("C:\\big.bin");
  stream->WriteBuffer("abc", 3);
  try {
    stream->WriteBuffer("defg", 4);
    ADD_FAILURE() << "written";
  } catch (const EWriteError& error) {
    EXPECT_EQ(error.Cause(), TFileErrorCause::DiskFull);
    EXPECT_STREQ(error.what(), "Cannot write file \"C:\\big.bin\". The disk is full.");
  }
  stream->SetPosition(0);
  stream->WriteBuffer("AB", 2);  // rewriting takes no new space
  stream->Close();
  EXPECT_EQ(sim.Files.ReadFile("C:\\big.bin"), "ABcde");
  EXPECT_EQ(sim.Files.FreeSpace(), std::optional<std::uint64_t>(0));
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
  EXPECT_EQ(sim.Files.ForceDirectories("C:\\Users\\me\\AppData\\Roaming\\Ostrowerk\\Framlet"),
            TFileErrorCause::None);
  EXPECT_TRUE(sim.Files.DirectoryExists("C:\\Users\\me\\AppData\\Roaming\\Ostrowerk\\Framlet"));
  EXPECT_EQ(sim.Files.ForceDirectories("C:\\Users\\me\\"), TFileErrorCause::None);  // exists already
  EXPECT_EQ(sim.Files.ForceDirectories("Q:\\Pictures"), TFileErrorCause::PathNotFound);
  EXPECT_FALSE(sim.Files.DirectoryExists("Q:\\"));
  sim.Files.WriteFile("C:\\file", "x");
  EXPECT_EQ(sim.Files.ForceDirectories("C:\\file\\below"), TFileErrorCause::FileExists);
}

TEST(SimFileSystem, LockedFolderTakesNothingNew) {
  TSimDesktop sim;
  sim.Files.ForceDirectories("C:\\Locked");
  sim.Files.WriteFile("C:\\Locked\\old.ini", "[General]");
  sim.Files.WriteFile("C:\\source.ini", "x");
  sim.Files.LockFolder("C:\\Locked", true);
  EXPECT_EQ(sim.Files.ForceDirectories("C:\\Locked\\Sub"), TFileErrorCause::AccessDenied);
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\source.ini", "C:\\Locked\\new.ini", true));
  EXPECT_EQ(sim.Files.RenameFile("C:\\source.ini", "C:\\Locked\\new.ini", true),
            TFileErrorCause::AccessDenied);
  EXPECT_THROW(sim.Files.CreateNewFile("C:\\Locked\\new.ini"), EFCreateError);
  EXPECT_EQ(ReadThroughStream(sim.Files, "C:\\Locked\\old.ini"),
            "[General]");  // reading still works
  sim.Files.LockFolder("C:\\Locked", false);
  EXPECT_EQ(sim.Files.ForceDirectories("C:\\Locked\\Sub"), TFileErrorCause::None);
}

TEST(SimFileSystem, ReadOnlyFileCannotBeReplaced) {
  TSimDesktop sim;
  sim.Files.WriteFile("C:\\Framlet.ini", "old");
  sim.Files.WriteFile("C:\\Framlet.tmp", "new");
  sim.Files.SetReadOnly("C:\\Framlet.ini", true);
  EXPECT_EQ(sim.Files.RenameFile("C:\\Framlet.tmp", "C:\\Framlet.ini", true),
            TFileErrorCause::AccessDenied);
  EXPECT_FALSE(sim.Files.RemoveFile("C:\\Framlet.ini"));
  EXPECT_FALSE(sim.Files.CopyOneFile("C:\\Framlet.tmp", "C:\\Framlet.ini", false));
  EXPECT_EQ(sim.Files.ReadFile("C:\\Framlet.ini"), "old");
  sim.Files.SetReadOnly("C:\\Framlet.ini", false);
  EXPECT_EQ(sim.Files.RenameFile("C:\\Framlet.tmp", "C:\\Framlet.ini", true),
            TFileErrorCause::None);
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
