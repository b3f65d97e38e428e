#pragma once
// IFileSystem through POSIX calls: paths are POSIX paths, names match
// exactly, patterns are matched as the shell matches them.

#include "platform/FileSystem.h"

class TPosixFileSystem : public IFileSystem {
 public:
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool ForceDirectories(const std::string& path) override;
  // Copied to a temporary name in the target's folder, then linked (fails if
  // the target exists) or renamed to the target: no half copy under its name.
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  // /proc/self/exe.
  std::string ExePath() override;
};
