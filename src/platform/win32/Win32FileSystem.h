#pragma once
// IFileSystem on Win32: the W functions on the program's paths as they are.
// File contents are TWin32FileStreams on the handles CreateFileW opens.

#include "platform/FileSystem.h"
#include "platform/win32/Win32.h"

class TWin32FileSystem : public IFileSystem {
 public:
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  TFileErrorCause ForceDirectories(const std::string& path) override;
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override;
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override;
  bool RemoveFile(const std::string& path) override;
  std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) override;
  std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) override;
  TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                             bool replaceExisting) override;
  std::string ExePath() override;
};

// GetLastError's code as a neutral cause.
TFileErrorCause FileErrorCauseOfWin32(DWORD error);
