#include "platform/wayland/clipboard/WaylandClipboard.h"

#include "platform/linux/services/ClipboardImage.h"
#include "platform/linux/services/KeeperLaunch.h"
#include "platform/wayland/clipboard/DataControlConnection.h"
#include "platform/wayland/clipboard/SelectionReader.h"

std::string WaylandClipboardKeeperPath(const std::string& exePath) {
  return KeeperPathBeside(exePath, WaylandClipboardKeeperName);
}

TWaylandClipboard::TWaylandClipboard(std::string keeperPath) : keeperPath_(std::move(keeperPath)) {
  if (keeperPath_.empty()) keeperPath_ = KeeperPathBesideSelf(WaylandClipboardKeeperName);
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
  return StartKeeperWithPicture(keeperPath_, bitmap);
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
