#include "platform/wayland/WaylandToolkitClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>
#include <memory>
#include <exception>
#include <string>
#include <vector>

#include "platform/linux/services/ClipboardImage.h"

namespace {

QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QString MimeName(std::string_view type) { return QString::fromUtf8(type.data(), qsizetype(type.size())); }

}  // namespace

bool TWaylandToolkitClipboard::SetBitmap(const TBitmap& bitmap) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto data = std::make_unique<QMimeData>();
  try {
    data->setData(MimeName(PngMimeType), BytesOf(EncodeClipboardPng(bitmap)));
    data->setData(MimeName(BmpMimeType), BytesOf(EncodeClipboardBmp(bitmap)));
  } catch (const std::exception&) {
    return false;
  }
  clipboard->setMimeData(data.release());
  return true;
}

std::optional<TBitmap> TWaylandToolkitClipboard::GetBitmap() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return std::nullopt;
  for (const std::string_view type : {PngMimeType, BmpMimeType}) {
    if (!data->hasFormat(MimeName(type))) continue;
    const QByteArray bytes = data->data(MimeName(type));
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    std::optional<TBitmap> bitmap =
        type == PngMimeType ? DecodeClipboardPng(copy) : DecodeClipboardBmp(copy);
    if (bitmap) return bitmap;
  }
  return std::nullopt;
}
