#include "platform/x11/clipboard/X11Clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/linux/services/BitmapTransfer.h"
#include "platform/linux/services/KeeperLaunch.h"
#include "platform/linux/services/ClipboardImage.h"
#include "platform/linux/services/DetachedProcess.h"
#include "platform/x11/clipboard/SelectionReader.h"
#include "platform/x11/clipboard/SelectionConnection.h"

namespace {

constexpr const char* KeeperName = "framlet-clipboard-keeper";
constexpr int ReadTimeoutMs = 3000;

}  // namespace

std::string ClipboardKeeperPath(const std::string& exePath) {
  return KeeperPathBeside(exePath, KeeperName);
}

TX11Clipboard::TX11Clipboard(std::string keeperPath) : keeperPath_(std::move(keeperPath)) {
  if (keeperPath_.empty()) keeperPath_ = KeeperPathBesideSelf(KeeperName);
}

TX11Clipboard::~TX11Clipboard() = default;

TSelectionConnection* TX11Clipboard::Connection() {
  if (!connection_ || connection_->Broken()) {
    auto connection = std::make_unique<TSelectionConnection>();
    if (!connection->Connected()) return nullptr;
    connection_ = std::move(connection);
  }
  return connection_.get();
}

bool TX11Clipboard::Open() { return Connection() != nullptr; }

void TX11Clipboard::Close() {}

bool TX11Clipboard::SetBitmap(const TBitmap& bitmap) {
  if (keeperPath_.empty()) return false;
  TFileDescriptor picture(::memfd_create("framlet-clipboard", MFD_CLOEXEC));
  if (picture.Get() < 0 || !WriteBitmapImage(picture.Get(), bitmap) ||
      ::lseek(picture.Get(), 0, SEEK_SET) != 0)
    return false;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  TFileDescriptor reportRead(report[0]);
  TFileDescriptor reportWrite(report[1]);
  if (!StartDetached({keeperPath_}, picture.Get(), reportWrite.Get())) return false;
  // Our copy of the write end closed: a keeper that dies reads as an end.
  reportWrite.Reset();
  return AwaitKeeperReport(reportRead.Get());
}

std::optional<TBitmap> TX11Clipboard::GetBitmap() {
  TSelectionConnection* x = Connection();
  if (!x) return std::nullopt;
  const xcb_atom_t clipboard = x->Atom("CLIPBOARD");
  if (auto png = ReadSelection(*x, clipboard, x->Atom(PngMimeType), ReadTimeoutMs)) {
    if (auto bitmap = DecodeClipboardPng(*png)) return bitmap;
  }
  if (auto bmp = ReadSelection(*x, clipboard, x->Atom(BmpMimeType), ReadTimeoutMs)) {
    return DecodeClipboardBmp(*bmp);
  }
  return std::nullopt;
}
