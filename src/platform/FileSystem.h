#pragma once
// Files and folders by program path (Windows rules: a drive such as "C:",
// backslashes, names that match regardless of case; POSIX rules on Linux).
// File contents are streams handed out here; SafeFileWrite.h builds the
// program's file writes on them.

#include <memory>
#include <string>
#include <vector>

#include "gfx/Errors.h"
#include "gfx/Stream.h"

struct TFoundFile {
  std::string Name;  // the entry's name, without its folder
  bool IsDirectory = false;
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // An existing folder (a drive root "C:\" included).
  virtual bool DirectoryExists(const std::string& path) = 0;
  // An existing file; false for a folder.
  virtual bool FileExists(const std::string& path) = 0;
  // Whether an entry of that name is there that a new file of the name would
  // collide with. On POSIX any entry (a folder, a pipe, a symbolic link even
  // where it points nowhere); elsewhere FileExists.
  virtual bool EntryExists(const std::string& path) { return FileExists(path); }
  // Creates the folder with every missing parent. None when the folder
  // exists afterwards (also when it existed before), else why it does not.
  virtual TFileErrorCause ForceDirectories(const std::string& path) = 0;
  // Why no new entry can be made in the existing folder `path` (a
  // read-only mount, no permission); None when one can. Where the platform
  // cannot tell beforehand, None: the write itself says why.
  virtual TFileErrorCause NewEntriesRefusedIn(const std::string& /*path*/) {
    return TFileErrorCause::None;
  }
  // CopyFile: with `failIfExists` an existing target is left alone and the
  // copy fails.
  virtual bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) = 0;
  // The entries of one folder matching a pattern with * and ? ("C:\x\*.wav"),
  // every kind of entry (hidden, system, read-only files and folders), in
  // the order the file system lists them; "." and ".." are left out.
  virtual std::vector<TFoundFile> FindFiles(const std::string& pattern) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;

  // An existing file, for reading. Raises EFOpenError naming `path`, with
  // its cause.
  virtual std::unique_ptr<TFileStream> OpenFileForRead(const std::string& path) = 0;
  // A new, empty file for writing and reading back. Never opens a file that
  // is there: that fails with cause FileExists. Raises EFCreateError naming
  // `path`, with its cause (a missing folder is PathNotFound).
  virtual std::unique_ptr<TFileStream> CreateNewFile(const std::string& path) = 0;
  // Renames the file `from` to `to` in one step. With `replaceExisting` an
  // existing file `to` is replaced; without, the rename fails (FileExists)
  // and `to` stays as it was. None on success, else the cause.
  virtual TFileErrorCause RenameFile(const std::string& from, const std::string& to,
                                     bool replaceExisting) = 0;
  // The full path of the running executable.
  virtual std::string ExePath() = 0;
};
