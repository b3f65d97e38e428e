#include "platform/wayland/clipboard/WaylandClipboardKeeper.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/linux/services/ClipboardImage.h"

namespace {

using TClock = std::chrono::steady_clock;

// A paste's pipe is asked to hold this much (the default is 64 KiB), so a
// reader that keeps up wakes the keeper less often; refusals are harmless.
constexpr int kPipeBytes = 1 << 20;
// One paste takes at most this much per turn of the loop, so that a fast
// reader of a large file does not keep the others waiting.
constexpr std::size_t kTurnBytes = 4 << 20;
// The loop wakes at least this often even when nothing happens.
constexpr int kIdleWakeMs = 1000;

int MillisecondsUntil(TClock::time_point deadline, TClock::time_point now) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return int(std::clamp<long long>(left, 0, kIdleWakeMs));
}

}  // namespace

TWaylandClipboardKeeper::TWaylandClipboardKeeper(TBitmap picture, TKeeperLimits limits)
    : limits_(limits),
      pictures_(std::make_unique<TKeeperPictures>(std::move(picture), limits_.EncoderThreads)) {
}

TWaylandClipboardKeeper::~TWaylandClipboardKeeper() {
  for (TPaste& paste : pastes_)
    if (paste.Fd >= 0) ::close(paste.Fd);
  pastes_.clear();
  DropSource();
  DropOffers();
  if (device_) zwlr_data_control_device_v1_destroy(device_);
  pictures_.reset();  // stops and joins the encoder
  connection_.reset();
}

bool TWaylandClipboardKeeper::Connect(const char* name) {
  connection_ = std::make_unique<TDataControlConnection>(name);
  return connection_->DataControlOffered();
}

void TWaylandClipboardKeeper::OnSend(void* data, zwlr_data_control_source_v1*, const char* mimeType,
                                     int fd) {
  static_cast<TWaylandClipboardKeeper*>(data)->StartPaste(mimeType, fd);
}

void TWaylandClipboardKeeper::OnCancelled(void* data, zwlr_data_control_source_v1*) {
  auto* self = static_cast<TWaylandClipboardKeeper*>(data);
  if (!self->cancelled_) self->cancelledAt_ = TClock::now();
  self->cancelled_ = true;
  self->DropSource();
}

// Our own selection comes back as an offer, as every later one does: the
// keeper reads none of them. Each goes when the selection event that names
// it has come (libwayland 1.21 never frees an offer destroyed before an
// event naming it is dispatched).
void TWaylandClipboardKeeper::OnDataOffer(void* data, zwlr_data_control_device_v1*,
                                          zwlr_data_control_offer_v1* offer) {
  static_cast<TWaylandClipboardKeeper*>(data)->offers_.push_back(offer);
}

void TWaylandClipboardKeeper::OnSelection(void* data, zwlr_data_control_device_v1*,
                                          zwlr_data_control_offer_v1*) {
  static_cast<TWaylandClipboardKeeper*>(data)->DropOffers();
}

void TWaylandClipboardKeeper::DropOffers() {
  for (zwlr_data_control_offer_v1* offer : offers_) zwlr_data_control_offer_v1_destroy(offer);
  offers_.clear();
}

// The seat went: there is no selection to keep.
void TWaylandClipboardKeeper::OnFinished(void* data, zwlr_data_control_device_v1*) {
  OnCancelled(data, nullptr);
}

void TWaylandClipboardKeeper::DropSource() {
  if (source_) zwlr_data_control_source_v1_destroy(source_);
  source_ = nullptr;
}

bool TWaylandClipboardKeeper::TakeSelection(std::chrono::milliseconds timeout) {
  if (!connection_ || !connection_->DataControlOffered() || source_ || cancelled_) return false;
  if (!pictures_->WaitForPng()) return false;
  zwlr_data_control_manager_v1* manager = connection_->Manager();
  source_ = zwlr_data_control_manager_v1_create_data_source(manager);
  static const zwlr_data_control_source_v1_listener sourceListener = {.send = OnSend,
                                                                      .cancelled = OnCancelled};
  zwlr_data_control_source_v1_add_listener(source_, &sourceListener, this);
  zwlr_data_control_source_v1_offer(source_, std::string(PngMimeType).c_str());
  zwlr_data_control_source_v1_offer(source_, std::string(BmpMimeType).c_str());

  device_ = zwlr_data_control_manager_v1_get_data_device(manager, connection_->Seat());
  static const zwlr_data_control_device_v1_listener deviceListener = {
      .data_offer = OnDataOffer, .selection = OnSelection, .finished = OnFinished,
      .primary_selection = nullptr};  // version 1: never sent
  zwlr_data_control_device_v1_add_listener(device_, &deviceListener, this);
  zwlr_data_control_device_v1_set_selection(device_, source_);
  return connection_->RoundTrip(timeout) && !cancelled_;
}

void TWaylandClipboardKeeper::StartPaste(const std::string& mimeType, int fd) {
  const TGrowingFile* file = nullptr;
  if (mimeType == PngMimeType) file = &pictures_->Png();
  else if (mimeType == BmpMimeType) file = &pictures_->Bmp();
  // A picture the encoder refused is a refused paste.
  if (!file || file->State().Failed || pastes_.size() >= limits_.MaxPastes || cancelled_) {
    ::close(fd);  // the reader sees the end at once
    ++counts_.Refused;
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    ::close(fd);
    ++counts_.Refused;
    return;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  (void)::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
  pastes_.push_back({fd, file, 0, TClock::now()});
}

void TWaylandClipboardKeeper::ClosePaste(std::size_t index) {
  ::close(pastes_[index].Fd);
  pastes_[index].Fd = -1;
}

bool TWaylandClipboardKeeper::Finished(TClock::time_point now) const {
  return cancelled_ && (pastes_.empty() || now - cancelledAt_ >= limits_.AfterTakeOver);
}

void TWaylandClipboardKeeper::ServePastes(const std::vector<short>& revents,
                                          std::vector<std::size_t>& waiting) {
  const auto now = TClock::now();
  // Writes where the poll found room (the pastes of `waiting`, in order).
  for (std::size_t i = 0; i < waiting.size() && i < revents.size(); ++i) {
    if (!(revents[i] & (POLLOUT | POLLERR | POLLHUP))) continue;
    TPaste& paste = pastes_[waiting[i]];
    std::size_t turn = 0;
    while (turn < kTurnBytes) {
      const TGrowingFile::TView view = paste.File->From(paste.Position);
      if (view.Size == 0) break;
      const ssize_t wrote = ::write(paste.Fd, view.Data, std::min(view.Size, kTurnBytes - turn));
      if (wrote > 0) {
        paste.Position += std::size_t(wrote);
        paste.LastProgress = now;
        turn += std::size_t(wrote);
        continue;
      }
      if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) break;
      ClosePaste(waiting[i]);  // the reader went (EPIPE) or the pipe failed
      ++counts_.Dropped;
      break;
    }
  }
  // What each paste waits for now.
  for (std::size_t index = 0; index < pastes_.size(); ++index) {
    TPaste& paste = pastes_[index];
    if (paste.Fd < 0) continue;
    if (paste.File->From(paste.Position).Size == 0) {  // the whole file went out
      ClosePaste(index);
      ++counts_.Served;
    } else if (now - paste.LastProgress >= limits_.StalledPaste) {
      ClosePaste(index);
      ++counts_.Dropped;
    }
  }
  std::erase_if(pastes_, [](const TPaste& paste) { return paste.Fd < 0; });
  waiting.clear();
  for (std::size_t index = 0; index < pastes_.size(); ++index)
    if (pastes_[index].File->From(pastes_[index].Position).Size > 0) waiting.push_back(index);
}

void TWaylandClipboardKeeper::Run() {
  if (!connection_ || !connection_->Connected()) return;
  std::vector<pollfd> descriptors;
  std::vector<short> pasteEvents;
  std::vector<std::size_t> waiting;
  for (;;) {
    ServePastes(pasteEvents, waiting);
    const auto now = TClock::now();
    if (connection_->Broken() || Finished(now)) return;

    int timeout = kIdleWakeMs;
    for (std::size_t index : waiting)
      timeout = std::min(timeout, MillisecondsUntil(pastes_[index].LastProgress + limits_.StalledPaste, now));
    if (cancelled_) timeout = std::min(timeout, MillisecondsUntil(cancelledAt_ + limits_.AfterTakeOver, now));

    if (!connection_->PrepareRead()) return;
    bool incomplete = false;
    if (!connection_->Flush(incomplete)) {
      connection_->CancelRead();
      return;
    }
    descriptors.clear();
    descriptors.push_back({connection_->Fd(), short(POLLIN | (incomplete ? POLLOUT : 0)), 0});
    for (std::size_t index : waiting) descriptors.push_back({pastes_[index].Fd, POLLOUT, 0});
    const int ready = ::poll(descriptors.data(), descriptors.size(), timeout);
    if (ready < 0 && errno != EINTR) {
      connection_->CancelRead();
      return;
    }
    if (ready > 0 && (descriptors[0].revents & (POLLIN | POLLERR | POLLHUP))) {
      if (!connection_->ReadEvents()) return;  // the compositor ended
    } else {
      connection_->CancelRead();
    }
    // New pastes join the end of pastes_, so `waiting` still holds.
    if (!connection_->DispatchPending()) return;
    pasteEvents.clear();
    for (std::size_t i = 1; i < descriptors.size(); ++i)
      pasteEvents.push_back(ready > 0 ? descriptors[i].revents : short(0));
  }
}
