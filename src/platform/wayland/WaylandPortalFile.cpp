#include "platform/wayland/WaylandPortalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

bool NotBefore(const struct stat& status, std::timespec notBefore) {
  const std::timespec changed = status.st_ctim;
  return changed.tv_sec > notBefore.tv_sec ||
         (changed.tv_sec == notBefore.tv_sec && changed.tv_nsec >= notBefore.tv_nsec);
}

// Closes a descriptor on every path.
struct TFd {
  int Fd = -1;
  ~TFd() {
    if (Fd >= 0) close(Fd);
  }
};

}  // namespace

std::optional<std::string> LocalPathOfFileUri(std::string_view uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.substr(0, scheme.size()) != scheme) return std::nullopt;
  std::string_view rest = uri.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  rest = rest.substr(slash);
  if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  std::string path;
  path.reserve(rest.size());
  for (std::size_t index = 0; index < rest.size(); ++index) {
    const char character = rest[index];
    if (character != '%') {
      path += character;
      continue;
    }
    if (index + 2 >= rest.size()) return std::nullopt;
    const int high = HexValue(rest[index + 1]);
    const int low = HexValue(rest[index + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = char(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    path += decoded;
    index += 2;
  }
  return path;
}

bool TakePortalFile(const std::string& path, std::timespec notBefore,
                    std::vector<std::uint8_t>& bytes, bool& removed, std::string& error) {
  removed = false;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  TFd directory{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // O_NONBLOCK: a pipe in the file's place must not hang the open.
  TFd file{directory.Fd < 0 || name.empty() || name == "." || name == ".."
               ? -1
               : openat(directory.Fd, name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  struct stat status {};
  if (file.Fd < 0 || fstat(file.Fd, &status) != 0) {
    error = "the portal's picture \"" + path + "\" cannot be read: " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "the portal's picture \"" + path + "\" is not a regular file";
    return false;
  }
  if (std::uint64_t(status.st_size) > kLargestPortalFile) {
    error = "the portal's picture \"" + path + "\" is larger than any desktop's";
    return false;
  }
  bytes.resize(std::size_t(status.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(file.Fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "the portal's picture \"" + path + "\" cannot be read: " + std::strerror(errno);
      return false;
    }
    if (got == 0) break;  // it shrank while read: what is there is decoded
    filled += std::size_t(got);
  }
  bytes.resize(filled);
  // Removed only if the name still holds the file read, ours alone, new.
  struct stat named {};
  if (status.st_uid == geteuid() && status.st_nlink == 1 && NotBefore(status, notBefore) &&
      fstatat(directory.Fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == status.st_dev && named.st_ino == status.st_ino) {
    removed = unlinkat(directory.Fd, name.c_str(), 0) == 0;
  }
  return true;
}
