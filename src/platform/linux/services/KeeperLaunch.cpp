#include "platform/linux/services/KeeperLaunch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/linux/services/BitmapTransfer.h"
#include "platform/linux/services/DetachedProcess.h"

namespace {

constexpr int KeeperReportMs = 10000;

// A descriptor closed on every path.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd = -1) : fd_(fd) {}
  ~TFileDescriptor() { Reset(); }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

bool AwaitKeeperReport(int reportFd) {
  pollfd descriptor{reportFd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&descriptor, 1, KeeperReportMs);
  } while (ready < 0 && errno == EINTR);
  char answer = 0;
  return ready > 0 && ::read(reportFd, &answer, 1) == 1 && answer == '1';
}

}  // namespace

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

bool StartKeeperWithPicture(const std::string& keeperPath, const TBitmap& bitmap) {
  if (keeperPath.empty()) return false;
  TFileDescriptor picture(::memfd_create("framlet-clipboard", MFD_CLOEXEC));
  if (picture.Get() < 0 || !WriteBitmapImage(picture.Get(), bitmap) ||
      ::lseek(picture.Get(), 0, SEEK_SET) != 0)
    return false;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  TFileDescriptor reportRead(report[0]);
  TFileDescriptor reportWrite(report[1]);
  if (!StartDetached({keeperPath}, picture.Get(), reportWrite.Get())) return false;
  // Our copy of the write end closed: a keeper that ends reads as an end.
  reportWrite.Reset();
  return AwaitKeeperReport(reportRead.Get());
}
