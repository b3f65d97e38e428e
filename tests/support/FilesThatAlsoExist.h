#pragma once
// Another file system's files, except that FileExists also answers true for
// the paths a test names: a file locked by another program, every numbered
// picture already taken. Everything else passes straight through.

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
  bool ForceDirectories(const std::string& path) override { return files_.ForceDirectories(path); }
  bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) override {
    return files_.CopyOneFile(from, to, failIfExists);
  }
  std::vector<TFoundFile> FindFiles(const std::string& pattern) override {
    return files_.FindFiles(pattern);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return files_.RenameFile(from, to);
  }
  std::string ExePath() override { return files_.ExePath(); }

 private:
  IFileSystem& files_;
  std::function<bool(const std::string&)> alsoExists_;
};
