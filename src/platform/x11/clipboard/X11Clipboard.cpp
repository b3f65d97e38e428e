#include "platform/x11/clipboard/X11Clipboard.h"

#include "platform/linux/services/ClipboardImage.h"
#include "platform/linux/services/KeeperLaunch.h"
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
  return StartKeeperWithPicture(keeperPath_, bitmap);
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
