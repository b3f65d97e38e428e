#include "platform/wayland/WaylandToolkitClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariant>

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

// The picture's data, which notes that a reader has taken it.
class TTakenMimeData : public QMimeData {
 public:
  explicit TTakenMimeData(std::shared_ptr<std::atomic<bool>> taken) : taken_(std::move(taken)) {}

 protected:
  QVariant retrieveData(const QString& type, QMetaType preferred) const override {
    taken_->store(true);
    return QMimeData::retrieveData(type, preferred);
  }

 private:
  std::shared_ptr<std::atomic<bool>> taken_;
};

}  // namespace

bool TWaylandToolkitClipboard::SetBitmap(const TBitmap& bitmap) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto taken = std::make_shared<std::atomic<bool>>(false);
  auto data = std::make_unique<TTakenMimeData>(taken);
  try {
    data->setData(MimeName(PngMimeType), BytesOf(EncodeClipboardPng(bitmap)));
    data->setData(MimeName(BmpMimeType), BytesOf(EncodeClipboardBmp(bitmap)));
  } catch (const std::exception&) {
    return false;
  }
  clipboard->setMimeData(data.release());
  taken_ = std::move(taken);
  return true;
}

void TWaylandToolkitClipboard::WaitUntilTaken(std::chrono::milliseconds timeout) {
  if (!taken_ || !QGuiApplication::instance()) return;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Qt writes a read picture whole while it handles the request, so once
  // the flag is set the reader has it.
  while (!taken_->load() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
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
