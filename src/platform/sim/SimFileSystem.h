#pragma once
// Files of the simulated desktop: drive letters are folders under a
// temporary root (C:\ is ROOT/C/), which goes away with the object. While it
// lives, TFileStream opens program paths through the same mapping.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class TSimFileSystem : public IFileSystem {
 public:
  // Drive C: exists; the executable is C:\Program Files\Framlet\Framlet.exe.
  TSimFileSystem();
  ~TSimFileSystem() override;
  TSimFileSystem(const TSimFileSystem&) = delete;
  TSimFileSystem& operator=(const TSimFileSystem&) = delete;

  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool ForceDirectories(const std::string& path) override;
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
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

 private:
  std::filesystem::path Host(const std::string& programPath) const;
  bool IsReadOnly(const std::filesystem::path& host) const;
  bool InLockedFolder(const std::filesystem::path& host) const;
  static std::string Key(const std::filesystem::path& host);

  std::filesystem::path root_;
  std::string exePath_;
  std::set<std::string> readOnly_;
  std::set<std::string> locked_;
};

// UTF-8 text to a host path and back.
std::filesystem::path HostPathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
