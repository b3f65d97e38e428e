#include "platform/linux/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsFolder(const std::string& path) {
  struct stat status{};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Closes a descriptor on every path.
struct TDescriptor {
  int fd = -1;
  explicit TDescriptor(int descriptor) : fd(descriptor) {}
  ~TDescriptor() {
    if (fd >= 0) close(fd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
};

bool WriteAll(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    count -= std::size_t(written);
  }
  return true;
}

bool CopyContents(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(to, buffer, std::size_t(got))) return false;
  }
}

}  // namespace

bool TPosixFileSystem::DirectoryExists(const std::string& path) {
  return !path.empty() && IsFolder(path);
}

bool TPosixFileSystem::FileExists(const std::string& path) {
  struct stat status{};
  return !path.empty() && stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool TPosixFileSystem::ForceDirectories(const std::string& path) {
  const std::string folder = WithoutTrailingSlashes(path);
  if (folder.empty()) return false;
  if (IsFolder(folder)) return true;
  const std::size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !ForceDirectories(folder.substr(0, slash))) {
    return false;
  }
  if (mkdir(folder.c_str(), 0777) == 0) return true;
  // Someone else may have made it meanwhile.
  return IsFolder(folder);
}

bool TPosixFileSystem::CopyOneFile(const std::string& from, const std::string& to,
                                   bool failIfExists) {
  if (failIfExists && access(to.c_str(), F_OK) == 0) return false;
  TDescriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.fd < 0) return false;
  struct stat status{};
  if (fstat(source.fd, &status) != 0 || S_ISDIR(status.st_mode)) return false;
  std::string temporary = to + ".XXXXXX";
  TDescriptor target(mkostemp(temporary.data(), O_CLOEXEC));
  if (target.fd < 0) return false;
  bool ok = CopyContents(source.fd, target.fd) && fchmod(target.fd, status.st_mode & 07777) == 0;
  ok = close(target.fd) == 0 && ok;
  target.fd = -1;
  if (ok) ok = failIfExists ? link(temporary.c_str(), to.c_str()) == 0
                            : rename(temporary.c_str(), to.c_str()) == 0;
  unlink(temporary.c_str());  // after a rename nothing is left under this name
  return ok;
}

std::vector<TFoundFile> TPosixFileSystem::FindFiles(const std::string& pattern) {
  std::vector<TFoundFile> found;
  const std::size_t slash = pattern.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "./" : pattern.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  DIR* directory = opendir(folder.c_str());
  if (!directory) return found;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Hidden files match too, as every kind of entry does on Windows.
    if (fnmatch(namePattern.c_str(), name.c_str(), 0) != 0) continue;
    found.push_back(TFoundFile{name, IsFolder(folder + name)});
  }
  closedir(directory);
  return found;
}

bool TPosixFileSystem::RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool TPosixFileSystem::RenameFile(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

std::string TPosixFileSystem::ExePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (std::size_t(length) < path.size()) {
      path.resize(std::size_t(length));
      return path;
    }
    path.resize(path.size() * 2);  // maybe cut off: try a larger buffer
  }
}
