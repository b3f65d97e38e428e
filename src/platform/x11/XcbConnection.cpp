#include "platform/x11/XcbConnection.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

TXcbConnection::TXcbConnection(const char* display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display, &screenNumber);
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem > 0) screen_ = screens.data;
}

TXcbConnection::~TXcbConnection() {
  // Also a failed connection must be disconnected to be freed.
  if (connection_) xcb_disconnect(connection_);
}

bool TXcbConnection::DisplayAvailable(const char* display, std::chrono::milliseconds patience) {
  // xcb_connect waits for the server's greeting without a limit, so the
  // attempt runs on a thread of its own that is left behind, blocked, when
  // no answer comes in time (the program then ends).
  struct TAttempt {
    std::mutex Mutex;
    std::condition_variable Done;
    std::optional<bool> Answer;
  };
  const auto attempt = std::make_shared<TAttempt>();
  const std::optional<std::string> name = display ? std::optional<std::string>(display) : std::nullopt;
  try {
    std::thread([attempt, name] {
      const bool connected = TXcbConnection(name ? name->c_str() : nullptr).Connected();
      const std::lock_guard lock(attempt->Mutex);
      attempt->Answer = connected;
      attempt->Done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return TXcbConnection(display).Connected();  // no thread to be had: wait here
  }
  std::unique_lock lock(attempt->Mutex);
  return attempt->Done.wait_for(lock, patience, [&] { return attempt->Answer.has_value(); }) &&
         *attempt->Answer;
}
