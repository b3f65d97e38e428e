#pragma once
// IFileSystem on Win32: the W functions on the program's paths as they are.

#include "platform/FileSystem.h"

class TWin32FileSystem : public IFileSystem {
 public:
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool ForceDirectories(const std::string& path) override;
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::string ExePath() override;
};
