#include "platform/wayland/clipboard/SelectionReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cerrno>

namespace {

using TClock = std::chrono::steady_clock;

const std::vector<std::string> kNoMimeTypes;

}  // namespace

void TSelectionReader::OnDataOffer(void* data, zwlr_data_control_device_v1*,
                                   zwlr_data_control_offer_v1* proxy) {
  auto* self = static_cast<TSelectionReader*>(data);
  auto* offer = new TOffer{proxy, {}};
  self->offers_.push_back(offer);
  static const zwlr_data_control_offer_v1_listener listener = {.offer = OnOfferMimeType};
  zwlr_data_control_offer_v1_add_listener(proxy, &listener, offer);
}

void TSelectionReader::OnOfferMimeType(void* data, zwlr_data_control_offer_v1*, const char* mimeType) {
  static_cast<TOffer*>(data)->MimeTypes.emplace_back(mimeType);
}

void TSelectionReader::OnSelection(void* data, zwlr_data_control_device_v1*,
                                   zwlr_data_control_offer_v1* proxy) {
  auto* self = static_cast<TSelectionReader*>(data);
  self->DropOffersBut(proxy);
  self->selection_ = nullptr;
  for (TOffer* offer : self->offers_)
    if (offer->Proxy == proxy) self->selection_ = offer;
  self->ready_ = true;
}

void TSelectionReader::OnFinished(void* data, zwlr_data_control_device_v1*) {
  auto* self = static_cast<TSelectionReader*>(data);
  self->DropOffersBut(nullptr);
  self->selection_ = nullptr;
  self->ready_ = true;
}

void TSelectionReader::DropOffersBut(zwlr_data_control_offer_v1* keep) {
  std::erase_if(offers_, [&](TOffer* offer) {
    if (offer->Proxy == keep) return false;
    zwlr_data_control_offer_v1_destroy(offer->Proxy);
    delete offer;
    return true;
  });
}

TSelectionReader::TSelectionReader(TDataControlConnection& connection,
                                   std::chrono::milliseconds timeout)
    : connection_(connection) {
  if (!connection.DataControlOffered() || connection.Broken()) return;
  device_ = zwlr_data_control_manager_v1_get_data_device(connection.Manager(), connection.Seat());
  static const zwlr_data_control_device_v1_listener listener = {
      .data_offer = OnDataOffer, .selection = OnSelection, .finished = OnFinished,
      .primary_selection = nullptr};  // version 1: never sent
  zwlr_data_control_device_v1_add_listener(device_, &listener, this);
  // The compositor tells the selection as soon as the device is made.
  connection.DispatchUntil([&] { return ready_; }, TClock::now() + timeout);
}

TSelectionReader::~TSelectionReader() {
  DropOffersBut(nullptr);
  if (device_) zwlr_data_control_device_v1_destroy(device_);
  if (connection_.Display()) wl_display_flush(connection_.Display());
}

const std::vector<std::string>& TSelectionReader::MimeTypes() const {
  return selection_ ? selection_->MimeTypes : kNoMimeTypes;
}

bool TSelectionReader::Offers(const std::string& mimeType) const {
  const std::vector<std::string>& types = MimeTypes();
  return std::find(types.begin(), types.end(), mimeType) != types.end();
}

int TSelectionReader::Receive(const std::string& mimeType) {
  if (!selection_ || connection_.Broken()) return -1;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
  zwlr_data_control_offer_v1_receive(selection_->Proxy, mimeType.c_str(), pipe[1]);
  // The request holds a copy of the write end; ours must go, so that the
  // owner's close is the end of the data.
  ::close(pipe[1]);
  bool incomplete = false;
  if (!connection_.Flush(incomplete) || (incomplete && !connection_.RoundTrip())) {
    ::close(pipe[0]);
    return -1;
  }
  return pipe[0];
}

std::optional<std::vector<std::uint8_t>> TSelectionReader::Read(const std::string& mimeType,
                                                                const TSelectionReadLimits& limits) {
  if (!Offers(mimeType)) return std::nullopt;
  const int fd = Receive(mimeType);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  const auto deadline = TClock::now() + limits.Total;
  std::size_t filled = 0;
  bool complete = false;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    if (left.count() <= 0) break;
    pollfd descriptor{fd, POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, int(std::min(left, limits.Idle).count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (bytes.size() - filled < (1 << 16)) bytes.resize(std::max<std::size_t>(bytes.size() * 2, 1 << 20));
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) break;
    if (got == 0) {
      complete = true;
      break;
    }
    filled += std::size_t(got);
    if (filled > limits.MaxBytes) break;
  }
  ::close(fd);
  if (!complete) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}
