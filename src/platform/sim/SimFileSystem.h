#pragma once
// Files of the simulated desktop: drive letters are folders under a
// temporary root (C:\ is ROOT/C/), which goes away with the object. File
// contents are TSimFileStreams on the host files; a full disk can be
// simulated (SetFreeSpace).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/sim/SimFileStream.h"

class TSimFileSystem : public IFileSystem {
 public:
  // Drive C: exists; the executable is C:\Program Files\Framlet\Framlet.exe.
  TSimFileSystem();
  ~TSimFileSystem() override;
  TSimFileSystem(const TSimFileSystem&) = delete;
  TSimFileSystem& operator=(const TSimFileSystem&) = delete;

  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  TFileErrorCause ForceDirectories(const std::string& path) override;
  TFileErrorCause NewEntriesRefusedIn(const std::string& path) override;
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) override;
  std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) override;
  TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                             bool replaceExisting) override;
  std::string ExePath() override { return exePath_; }

  // The host path (UTF-8) of a program path; names match existing entries
  // regardless of case. Empty for a path that Windows would reject.
  std::string HostPath(const std::string& programPath) const;
  const std::filesystem::path& Root() const { return root_; }

  void AddDrive(char letter);
  void RemoveDrive(char letter);
  // Also creates the executable's folder (the file itself is not needed).
  void SetExePath(const std::string& path);
  // Writes a whole file (its folder is created) / reads one back; the read
  // gives an empty text for a missing file.
  void WriteFile(const std::string& path, const std::string& bytes);
  std::string ReadFile(const std::string& path) const;
  // A read-only file: it cannot be removed, renamed or replaced.
  void SetReadOnly(const std::string& path, bool readOnly);
  // A folder without write permission: nothing new can be made inside it (no
  // files, folders, copies or renames; new files fail to open for writing).
  void LockFolder(const std::string& path, bool locked);
  // The bytes every drive together still takes from file streams (writes
  // through WriteFile are not counted); nullopt: no limit. A write past it
  // writes what fits and raises EWriteError with cause DiskFull; removing or
  // replacing a file gives its bytes back.
  void SetFreeSpace(std::optional<std::uint64_t> bytes) { disk_.SetFree(bytes); }
  std::optional<std::uint64_t> FreeSpace() const { return disk_.Free(); }

 private:
  std::filesystem::path Host(const std::string& programPath) const;
  bool IsReadOnly(const std::filesystem::path& host) const;
  bool InLockedFolder(const std::filesystem::path& host) const;
  static std::string Key(const std::filesystem::path& host);
  void ReleaseSpace(std::uint64_t bytes);

  std::filesystem::path root_;
  std::string exePath_;
  std::set<std::string> readOnly_;
  std::set<std::string> locked_;
  TSimDisk disk_;
};

// UTF-8 text to a host path and back.
std::filesystem::path HostPathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
