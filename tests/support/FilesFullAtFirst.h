#pragma once
// Another file system's files, except that creating a file under one of the
// given picture names' temporary names finds the disk full: at the first
// try only (another output's temporary file had filled it meanwhile), or
// every time. Safe to use from several threads.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class TFilesFullAtFirst : public IFileSystem {
 public:
  // `pictures`: the pictures' paths whose temporary files find the disk
  // full; `always`: on every try, not only the first.
  TFilesFullAtFirst(IFileSystem& files, std::vector<std::string> pictures, bool always)
      : files_(files), pictures_(std::move(pictures)), always_(always) {}

  // How often a file was asked for under one of `picture`'s temporary names.
  int Tries(const std::string& picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    return tries_[picture];
  }

  bool DirectoryExists(const std::string& path) override { return files_.DirectoryExists(path); }
  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  TFileErrorCause ForceDirectories(const std::string& path) override { return files_.ForceDirectories(path); }
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override {
    return files_.CopyOneFile(from, to, failIfExists);
  }
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override {
    return files_.FindFiles(pattern);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }
  std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) override {
    return files_.OpenFileForRead(path);
  }
  std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) override {
    for (const std::string& picture : pictures_) {
      if (path.rfind(picture + ".", 0) != 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      if (always_ || tries_[picture]++ == 0) {
        if (always_) ++tries_[picture];
        throw EFCreateError(FileErrorText(TFileOperation::Create, path, TFileErrorCause::DiskFull),
                            TFileErrorCause::DiskFull);
      }
    }
    return files_.CreateNewFile(path);
  }
  TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                             bool replaceExisting) override {
    return files_.RenameFile(from, to, replaceExisting);
  }
  std::string ExePath() override { return files_.ExePath(); }

 private:
  IFileSystem& files_;
  std::vector<std::string> pictures_;
  bool always_;
  std::mutex mutex_;
  std::map<std::string, int> tries_;
};
