#pragma once
// A Wayland connection of the clipboard's own: wlroots' data-control
// manager (zwlr_data_control_manager_v1, offered by sway and other wlroots
// compositors and by KWin, not by GNOME's mutter) and the first seat. Every
// wait is bounded (poll on the display's socket with a deadline), so a
// compositor that hangs or ends never hangs the caller. One thread uses it.

#include <chrono>
#include <functional>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;

class TDataControlConnection {
 public:
  using TClock = std::chrono::steady_clock;
  using TMilliseconds = std::chrono::milliseconds;
  static constexpr TMilliseconds kRoundTripTimeout{2000};

  // Connects to the display `name` (nullptr: $WAYLAND_DISPLAY, else
  // "wayland-0") and binds the data-control manager and the first wl_seat
  // where the compositor offers them, within one round trip of at most
  // `timeout`. Connected() is false, Error() saying why, when that fails.
  explicit TDataControlConnection(const char* name = nullptr, TMilliseconds timeout = kRoundTripTimeout);
  ~TDataControlConnection();
  TDataControlConnection(const TDataControlConnection&) = delete;
  TDataControlConnection& operator=(const TDataControlConnection&) = delete;

  bool Connected() const { return display_ != nullptr && error_.empty(); }
  // The manager and a seat are there (so the selection can be set and read).
  bool DataControlOffered() const { return Connected() && manager_ != nullptr && seat_ != nullptr; }
  // The socket or the protocol failed since (the compositor ended, say).
  bool Broken() const;
  const std::string& Error() const { return error_; }

  wl_display* Display() const { return display_; }
  wl_seat* Seat() const { return seat_; }
  zwlr_data_control_manager_v1* Manager() const { return manager_; }

  // Dispatches events until `done()` holds (checked after each dispatch and
  // at the start); false when the deadline passes first or the connection
  // breaks.
  bool DispatchUntil(const std::function<bool()>& done, TClock::time_point deadline);
  // Every request so far has reached the compositor and been answered.
  bool RoundTrip(TMilliseconds timeout = kRoundTripTimeout);

  // For an event loop that polls the socket among other descriptors:
  // PrepareRead (dispatching what is queued first) and Flush before the
  // poll, then ReadEvents when the socket was readable or CancelRead when it
  // was not, then DispatchPending. Each is false once the connection broke.
  int Fd() const;
  bool PrepareRead();
  // False only on a broken connection; `incomplete` is set when the socket
  // took only part of the requests (poll for POLLOUT then).
  bool Flush(bool& incomplete);
  bool ReadEvents();
  void CancelRead();
  bool DispatchPending();

 private:
  static void OnGlobal(void* data, wl_registry* registry, unsigned name, const char* interface,
                       unsigned version);
  static void OnGlobalRemove(void* data, wl_registry* registry, unsigned name);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  std::string error_;
};
