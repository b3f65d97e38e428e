#pragma once
// Reading and replacing the settings file as a whole.

#include <string>

#include "gfx/Errors.h"

class IFileSystem;

enum class TSettingsFileState {
  Missing,     // no file: every key reads as its default
  Loaded,      // read; Text holds it as UTF-8
  Unreadable,  // a file is there but cannot be read: it must not be overwritten
};

struct TSettingsFileContents {
  TSettingsFileState State = TSettingsFileState::Missing;
  std::string Text;
  TFileErrorCause Cause = TFileErrorCause::None;  // Unreadable: why
};

class ISettingsFileAccess {
 public:
  virtual ~ISettingsFileAccess() = default;
  virtual TSettingsFileContents Load(const std::string& path) = 0;
  // Replaces the file with `text`; raises (an EStreamError) when it cannot.
  virtual void Save(const std::string& path, const std::string& text) = 0;
};

// The settings file on the platform's file system. Save writes a temporary
// file beside the target (never one that was there) and renames it over the
// target in one step, so a failed write leaves the old file whole.
class TSettingsFileAccess : public ISettingsFileAccess {
 public:
  explicit TSettingsFileAccess(IFileSystem& fileSystem) : fileSystem_(fileSystem) {}
  TSettingsFileContents Load(const std::string& path) override;
  void Save(const std::string& path, const std::string& text) override;

 private:
  IFileSystem& fileSystem_;
};
