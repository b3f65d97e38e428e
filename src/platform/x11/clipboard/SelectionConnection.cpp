#include "platform/x11/clipboard/SelectionConnection.h"

#include <poll.h>

#include <chrono>

TSelectionConnection::TSelectionConnection() {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  root_ = screens.data->root;
}

TSelectionConnection::~TSelectionConnection() {
  if (connection_) xcb_disconnect(connection_);
}

xcb_atom_t TSelectionConnection::Atom(std::string_view name) {
  if (auto found = atoms_.find(name); found != atoms_.end()) return found->second;
  TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::uint16_t(name.size()), name.data()),
      nullptr));
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  if (atom != XCB_NONE) atoms_.emplace(std::string(name), atom);
  return atom;
}

std::string TSelectionConnection::AtomName(xcb_atom_t atom) {
  TXcbReply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
  if (!reply) return {};
  return std::string(xcb_get_atom_name_name(reply.get()),
                     std::size_t(xcb_get_atom_name_name_length(reply.get())));
}

xcb_window_t TSelectionConnection::Window() {
  if (window_ != XCB_NONE) return window_;
  window_ = xcb_generate_id(connection_);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_flush(connection_);
  return window_;
}

xcb_timestamp_t TSelectionConnection::ServerTime() {
  const xcb_window_t window = Window();
  const xcb_atom_t property = Atom("_FRAMLET_TIME");
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(connection_);
  std::vector<TXcbEvent> other;
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  while (TXcbEvent event = WaitForEvent(2000)) {
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
      if (notify->window == window && notify->atom == property) {
        time = notify->time;
        break;
      }
    }
    other.push_back(std::move(event));
  }
  for (TXcbEvent& event : other) PutBack(std::move(event));
  return time;
}

std::size_t TSelectionConnection::MaxRequestBytes() {
  return std::size_t(xcb_get_maximum_request_length(connection_)) * 4;
}

TXcbEvent TSelectionConnection::WaitForEvent(int timeoutMs) {
  if (!putBack_.empty()) {
    TXcbEvent event = std::move(putBack_.front());
    putBack_.erase(putBack_.begin());
    return event;
  }
  using TClock = std::chrono::steady_clock;
  const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return TXcbEvent(event);
    if (Broken()) return nullptr;
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
      if (left <= 0) return nullptr;
      wait = int(left);
    }
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    ::poll(&descriptor, 1, wait);
  }
}

bool TSelectionConnection::Broken() const { return xcb_connection_has_error(connection_) != 0; }

void TSelectionConnection::PutBack(TXcbEvent event) { putBack_.push_back(std::move(event)); }
