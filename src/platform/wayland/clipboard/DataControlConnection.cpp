#include "platform/wayland/clipboard/DataControlConnection.h"

#include <poll.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

void OnSyncDone(void* data, wl_callback* callback, std::uint32_t) {
  *static_cast<bool*>(data) = true;
  wl_callback_destroy(callback);
}
const wl_callback_listener kSyncListener = {.done = OnSyncDone};

}  // namespace

void TDataControlConnection::OnGlobal(void* data, wl_registry* registry, unsigned name,
                                      const char* interface, unsigned) {
  auto* self = static_cast<TDataControlConnection*>(data);
  // Version 1 of both is all the keeper and the reader use; the seat's
  // events (capabilities) are not listened to.
  if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && !self->manager_) {
    self->manager_ = static_cast<zwlr_data_control_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_) {
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void TDataControlConnection::OnGlobalRemove(void*, wl_registry*, unsigned) {}

TDataControlConnection::TDataControlConnection(const char* name, TMilliseconds timeout) {
  display_ = wl_display_connect(name);
  if (!display_) {
    error_ = std::string("no Wayland display answers (") + std::strerror(errno) + ")";
    return;
  }
  static const wl_registry_listener listener = {.global = OnGlobal, .global_remove = OnGlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  if (!RoundTrip(timeout)) error_ = "the Wayland display did not answer in time";
}

TDataControlConnection::~TDataControlConnection() {
  if (!display_) return;
  if (manager_) zwlr_data_control_manager_v1_destroy(manager_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

bool TDataControlConnection::Broken() const {
  return !display_ || wl_display_get_error(display_) != 0;
}

bool TDataControlConnection::DispatchUntil(const std::function<bool()>& done,
                                           TClock::time_point deadline) {
  if (!display_) return false;
  for (;;) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
    if (done()) return true;
    if (wl_display_prepare_read(display_) != 0) continue;
    bool incomplete = false;
    if (!Flush(incomplete)) {
      wl_display_cancel_read(display_);
      return false;
    }
    const auto left = std::chrono::ceil<TMilliseconds>(deadline - TClock::now()).count();
    if (left <= 0) {
      wl_display_cancel_read(display_);
      return false;
    }
    pollfd socket{wl_display_get_fd(display_), short(POLLIN | (incomplete ? POLLOUT : 0)), 0};
    const int ready = ::poll(&socket, 1, int(std::min<long long>(left, 1 << 30)));
    if (ready > 0 && (socket.revents & (POLLIN | POLLERR | POLLHUP))) {
      if (wl_display_read_events(display_) < 0) return false;
    } else {
      wl_display_cancel_read(display_);
      if (ready < 0 && errno != EINTR) return false;
    }
  }
}

bool TDataControlConnection::RoundTrip(TMilliseconds timeout) {
  if (!display_ || Broken()) return false;
  bool answered = false;
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &kSyncListener, &answered);
  if (DispatchUntil([&] { return answered; }, TClock::now() + timeout)) return true;
  // A late answer then goes to a destroyed proxy, which drops it, and so
  // never writes into this frame.
  if (!answered) wl_callback_destroy(callback);
  return false;
}

int TDataControlConnection::Fd() const { return display_ ? wl_display_get_fd(display_) : -1; }

bool TDataControlConnection::PrepareRead() {
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  return true;
}

bool TDataControlConnection::Flush(bool& incomplete) {
  incomplete = false;
  if (wl_display_flush(display_) >= 0) return true;
  if (errno == EAGAIN) {
    incomplete = true;
    return true;
  }
  return false;
}

bool TDataControlConnection::ReadEvents() { return wl_display_read_events(display_) >= 0; }

void TDataControlConnection::CancelRead() { wl_display_cancel_read(display_); }

bool TDataControlConnection::DispatchPending() { return wl_display_dispatch_pending(display_) >= 0; }
