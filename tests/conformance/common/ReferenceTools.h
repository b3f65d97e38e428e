#pragma once
// Running the reference programs (ImageMagick, libjpeg's cjpeg) and a
// scratch folder for their files.

#include <filesystem>
#include <string>

// Runs `command` through the shell; true when it exits with status 0.
bool RunCommand(const std::string& command);

// Quotes `text` for the shell.
std::string ShellQuoted(const std::string& text);

class TConformanceFolder {
 public:
  TConformanceFolder();
  ~TConformanceFolder();
  TConformanceFolder(const TConformanceFolder&) = delete;
  TConformanceFolder& operator=(const TConformanceFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);
