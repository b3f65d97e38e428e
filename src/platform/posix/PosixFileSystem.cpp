#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "gfx/StdioFileStream.h"
#include "platform/HostFileSystem.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<TFileStream> StreamOn(int descriptor, const std::string& path, const char* mode) {
  std::FILE* file = fdopen(descriptor, mode);
  if (file == nullptr) {
    close(descriptor);
    return nullptr;
  }
  return std::make_unique<TStdioFileStream>(file, path);
}

// What an entry that is not a regular file is; None for a regular file.
TFileErrorCause KindProblem(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return TFileErrorCause::None;
  return S_ISDIR(status.st_mode) ? TFileErrorCause::IsAFolder : TFileErrorCause::NotAFile;
}

// A regular file opened for reading, never waiting: a pipe blocks open(2)
// until a writer comes and a device may never answer, so anything else is
// refused by its kind before it is opened, and again once open (it may
// have been swapped meanwhile; O_NONBLOCK keeps that open from waiting).
int OpenRegularFile(const std::string& path, TFileErrorCause& cause) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    cause = FileErrorCauseOfErrno(errno);
    return -1;
  }
  if ((cause = KindProblem(status)) != TFileErrorCause::None) return -1;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    cause = FileErrorCauseOfErrno(errno);
    return -1;
  }
  if (fstat(descriptor, &status) != 0) {
    cause = FileErrorCauseOfErrno(errno);
  } else if ((cause = KindProblem(status)) == TFileErrorCause::None) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) return descriptor;
    cause = FileErrorCauseOfErrno(errno);
  }
  close(descriptor);
  return -1;
}

// ENOENT from a creation in a folder that exists: the file system makes
// no new entries there (/proc answers so), not a missing path.
TFileErrorCause CreationCause(int error, const std::string& path) {
  if (error == ENOENT) {
    const std::string folder = fs::path(path).parent_path().string();
    struct stat status {};
    if (stat(folder.empty() ? "." : folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      return TFileErrorCause::NotAllowedHere;
  }
  return FileErrorCauseOfErrno(error, TFileErrorCause::PathNotFound);
}

}  // namespace

bool TPosixFileSystem::DirectoryExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool TPosixFileSystem::FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && path.back() != '/' && fs::exists(path, error) &&
         !fs::is_directory(path, error);
}

bool TPosixFileSystem::EntryExists(const std::string& path) {
  struct stat status {};
  return !path.empty() && lstat(path.c_str(), &status) == 0;
}

TFileErrorCause TPosixFileSystem::ForceDirectories(const std::string& path) {
  if (path.empty()) return TFileErrorCause::PathNotFound;
  std::error_code error;
  fs::create_directories(path, error);
  std::error_code ignored;
  if (fs::is_directory(path, ignored)) return TFileErrorCause::None;
  // A file where a folder should be: create_directories reports it as
  // ENOTDIR on the way, or as no error at all for the last name.
  if (!error || error.value() == ENOTDIR || error.value() == EEXIST) return TFileErrorCause::FileExists;
  // Missing parents are made on the way, so ENOENT is a file system that
  // makes no folders there (/proc).
  if (error.value() == ENOENT) return TFileErrorCause::NotAllowedHere;
  return FileErrorCauseOfErrno(error.value(), TFileErrorCause::PathNotFound);
}

TFileErrorCause TPosixFileSystem::NewEntriesRefusedIn(const std::string& path) {
  // Asked for the effective user, as an open() would be.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
    return TFileErrorCause::None;
  return FileErrorCauseOfErrno(errno, TFileErrorCause::PathNotFound);
}

bool TPosixFileSystem::CopyOneFile(const std::string& from, const std::string& to,
                                   bool failIfExists) {
  std::error_code error;
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(from, to, options, error) && !error;
}

std::vector<TFoundFile> TPosixFileSystem::FindFiles(const std::string& pattern) {
  const std::size_t slash = pattern.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  const std::string names = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::vector<TFoundFile> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // As on Windows, a pattern matches hidden entries too (no FNM_PERIOD)
    // and names in any case ("*.wav" finds "Shutter Long.WAV").
    if (fnmatch(names.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
      found.push_back({name, it->is_directory(error)});
  }
  return found;
}

bool TPosixFileSystem::RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::unique_ptr<TFileStream> TPosixFileSystem::OpenFileForRead(const std::string& path) {
  TFileErrorCause cause = TFileErrorCause::Unknown;
  const int descriptor = OpenRegularFile(path, cause);
  if (descriptor >= 0) {
    if (auto stream = StreamOn(descriptor, path, "rb")) return stream;
    cause = TFileErrorCause::Unknown;
  }
  throw EFOpenError(FileErrorText(TFileOperation::Open, path, cause), cause);
}

std::unique_ptr<TFileStream> TPosixFileSystem::CreateNewFile(const std::string& path) {
  // O_EXCL opens nothing that is there, a link or a pipe included.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  TFileErrorCause cause = descriptor < 0 ? CreationCause(errno, path) : TFileErrorCause::Unknown;
  if (descriptor >= 0) {
    if (auto stream = StreamOn(descriptor, path, "w+b")) return stream;
    cause = TFileErrorCause::Unknown;
  }
  throw EFCreateError(FileErrorText(TFileOperation::Create, path, cause), cause);
}

TFileErrorCause TPosixFileSystem::RenameFile(const std::string& from, const std::string& to,
                                             bool replaceExisting) {
  if (replaceExisting) {
    return rename(from.c_str(), to.c_str()) == 0 ? TFileErrorCause::None
                                                 : FileErrorCauseOfErrno(errno);
  }
  // A hard link never replaces its target; where the file system has none,
  // a test for the target comes close enough.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return TFileErrorCause::None;
  }
  if (errno == EEXIST) return TFileErrorCause::FileExists;
  if (FileExists(to) || DirectoryExists(to)) return TFileErrorCause::FileExists;
  return rename(from.c_str(), to.c_str()) == 0 ? TFileErrorCause::None
                                               : FileErrorCauseOfErrno(errno);
}

std::string TPosixFileSystem::ExePath() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

IFileSystem& HostFileSystem() {
  static TPosixFileSystem files;
  return files;
}
