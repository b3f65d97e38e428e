#include "platform/wayland/clipboard/WaylandClipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/linux/services/BitmapTransfer.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/linux/services/DetachedProcess.h"
#include "platform/wayland/clipboard/DataControlConnection.h"
#include "platform/wayland/clipboard/SelectionReader.h"

namespace {

// Reading a 7680 x 2160 picture, connecting and taking the selection take
// well under this; a keeper that says nothing by then has failed.
constexpr int KeeperReportMs = 10000;

// A descriptor closed on every path.
class TDescriptor {
 public:
  explicit TDescriptor(int fd = -1) : fd_(fd) {}
  ~TDescriptor() { Reset(); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string FindKeeperBesideSelf() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : WaylandClipboardKeeperPath(self.string());
}

// The keeper's one byte; false when it ended or stayed silent.
bool AwaitSelection(int reportFd) {
  pollfd descriptor{reportFd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&descriptor, 1, KeeperReportMs);
  } while (ready < 0 && errno == EINTR);
  char answer = 0;
  return ready > 0 && ::read(reportFd, &answer, 1) == 1 && answer == '1';
}

}  // namespace

std::string WaylandClipboardKeeperPath(const std::string& exePath) {
  const std::filesystem::path folder = std::filesystem::path(exePath).parent_path();
  for (const std::filesystem::path& candidate :
       {folder / WaylandClipboardKeeperName,
        folder / ".." / "libexec" / "framlet" / WaylandClipboardKeeperName}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
  }
  return {};
}

TWaylandClipboard::TWaylandClipboard(std::string keeperPath) : keeperPath_(std::move(keeperPath)) {
  if (keeperPath_.empty()) keeperPath_ = FindKeeperBesideSelf();
}

TWaylandClipboard::~TWaylandClipboard() = default;

TDataControlConnection* TWaylandClipboard::Connection() {
  if (!connection_ || connection_->Broken()) {
    auto connection = std::make_unique<TDataControlConnection>();
    if (!connection->Connected()) return nullptr;
    connection_ = std::move(connection);
  }
  return connection_.get();
}

bool TWaylandClipboard::DataControlOffered() {
  TDataControlConnection* connection = Connection();
  return connection && connection->DataControlOffered();
}

bool TWaylandClipboard::Open() { return DataControlOffered(); }

void TWaylandClipboard::Close() {}

bool TWaylandClipboard::SetBitmap(const TBitmap& bitmap) {
  if (keeperPath_.empty()) return false;
  TDescriptor picture(::memfd_create("framlet-clipboard", MFD_CLOEXEC));
  if (picture.Get() < 0 || !WriteBitmapImage(picture.Get(), bitmap) ||
      ::lseek(picture.Get(), 0, SEEK_SET) != 0)
    return false;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  TDescriptor reportRead(report[0]);
  TDescriptor reportWrite(report[1]);
  if (!StartDetached({keeperPath_}, picture.Get(), reportWrite.Get())) return false;
  // Our copy of the write end closed: a keeper that ends reads as an end.
  reportWrite.Reset();
  return AwaitSelection(reportRead.Get());
}

std::optional<TBitmap> TWaylandClipboard::GetBitmap() {
  TDataControlConnection* connection = Connection();
  if (!connection || !connection->DataControlOffered()) return std::nullopt;
  TSelectionReader selection(*connection);
  if (!selection.Ready()) return std::nullopt;
  if (auto png = selection.Read(std::string(PngMimeType))) {
    if (auto bitmap = DecodeClipboardPng(*png)) return bitmap;
  }
  if (auto bmp = selection.Read(std::string(BmpMimeType))) return DecodeClipboardBmp(*bmp);
  return std::nullopt;
}
