#pragma once
// Another file system's files, except that FileExists also answers true for
// the paths a test names: a file locked by another program, every numbered
// picture already taken. Such a path cannot be opened, created or renamed to
// without replacing. Everything else passes straight through.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

class TFilesThatAlsoExist : public IFileSystem {
 public:
  TFilesThatAlsoExist(IFileSystem& files, std::function<bool(const std::string&)> alsoExists)
      : files_(files), alsoExists_(std::move(alsoExists)) {}

  bool DirectoryExists(const std::string& path) override { return files_.DirectoryExists(path); }
  bool FileExists(const std::string& path) override {
    return alsoExists_(path) || files_.FileExists(path);
  }
  TFileErrorCause ForceDirectories(const std::string& path) override { return files_.ForceDirectories(path); }
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override {
    return files_.CopyOneFile(from, to, failIfExists);
  }
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override {
    return files_.FindFiles(pattern);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }
  std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) override {
    if (alsoExists_(path)) {
      throw EFOpenError(FileErrorText(TFileOperation::Open, path, TFileErrorCause::AccessDenied),
                        TFileErrorCause::AccessDenied);
    }
    return files_.OpenFileForRead(path);
  }
  std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) override {
    if (alsoExists_(path)) {
      throw EFCreateError(FileErrorText(TFileOperation::Create, path, TFileErrorCause::FileExists),
                          TFileErrorCause::FileExists);
    }
    return files_.CreateNewFile(path);
  }
  TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                             bool replaceExisting) override {
    if (alsoExists_(to) && !replaceExisting) return TFileErrorCause::FileExists;
    return files_.RenameFile(from, to, replaceExisting);
  }
  std::string ExePath() override { return files_.ExePath(); }

 private:
  IFileSystem& files_;
  std::function<bool(const std::string&)> alsoExists_;
};
