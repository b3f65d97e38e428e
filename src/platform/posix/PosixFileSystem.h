#pragma once
// IFileSystem on POSIX: paths as the host has them (UTF-8, slashes, names
// that match exactly; only FindFiles' patterns match names in any case, as
// Windows' do), file contents as C streams on open(2) descriptors.

#include "platform/FileSystem.h"

class TPosixFileSystem : public IFileSystem {
 public:
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  // lstat: the entry itself, not what a link points to.
  bool EntryExists(const std::string& path) override;
  TFileErrorCause ForceDirectories(const std::string& path) override;
  TFileErrorCause NewEntriesRefusedIn(const std::string& path) override;
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) override;
  std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) override;
  TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                             bool replaceExisting) override;
  std::string ExePath() override;
};
