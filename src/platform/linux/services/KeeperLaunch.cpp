#include "platform/linux/services/KeeperLaunch.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

constexpr int KeeperReportMs = 10000;

}  // namespace

void TFileDescriptor::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string KeeperPathBeside(const std::string& exePath, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(exePath).parent_path();
  for (const std::filesystem::path& candidate :
       {folder / name, folder / ".." / "libexec" / "framlet" / name}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
  }
  return {};
}

std::string KeeperPathBesideSelf(const char* name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : KeeperPathBeside(self.string(), name);
}

bool AwaitKeeperReport(int reportFd) {
  pollfd descriptor{reportFd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&descriptor, 1, KeeperReportMs);
  } while (ready < 0 && errno == EINTR);
  char answer = 0;
  return ready > 0 && ::read(reportFd, &answer, 1) == 1 && answer == '1';
}
