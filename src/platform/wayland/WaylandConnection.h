#pragma once
// A Wayland connection of the face's own (beside Qt's): the globals the
// compositor offers, its outputs with their layout, and the shared-memory and
// screen-capture interfaces. Every wait is bounded (poll on the display's
// socket with a deadline), so a compositor that hangs or ends never hangs the
// program: a failed dispatch or a timeout is an error.
//
// Threads: the connection is made and its outputs read on one thread; after
// that, other threads may make objects on event queues of their own
// (wl_display_create_queue, wl_proxy_create_wrapper) and dispatch those with
// DispatchUntil. The default queue is dispatched only by the constructor.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wayland/WaylandOutputs.h"

struct wl_display;
struct wl_event_queue;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_screencopy_manager_v1;
struct zxdg_output_manager_v1;

class TWaylandConnection {
 public:
  using TMilliseconds = std::chrono::milliseconds;
  using TDeadline = std::chrono::steady_clock::time_point;
  // Bound of each round trip made while connecting.
  static constexpr TMilliseconds kRoundTripTimeout{2000};

  static constexpr const char* kScreencopyInterface = "zwlr_screencopy_manager_v1";

  // Connects to the display `name` (nullptr: $WAYLAND_DISPLAY, else
  // "wayland-0"; a name with a slash is a socket path), binds wl_shm, every
  // wl_output (up to version 4), zxdg_output_manager_v1 (up to 3) and
  // zwlr_screencopy_manager_v1 (up to 3) when offered, and reads every
  // output's mode, scale, transform, name and logical rectangle. Connected()
  // is false, with Error() saying why, when any of that fails or takes longer
  // than `timeout` per round trip.
  explicit TWaylandConnection(const char* name = nullptr,
                              TMilliseconds timeout = kRoundTripTimeout);
  ~TWaylandConnection();
  TWaylandConnection(const TWaylandConnection&) = delete;
  TWaylandConnection& operator=(const TWaylandConnection&) = delete;

  // A compositor answers at that socket: connected and one round trip done
  // within `timeout`.
  static bool DisplayAnswers(const char* name = nullptr, TMilliseconds timeout = kRoundTripTimeout);

  bool Connected() const { return display_ != nullptr && error_.empty(); }
  const std::string& Error() const { return error_; }

  // The program at the other end of the socket (its /proc/PID/comm, e.g.
  // "sway"); empty when unknown.
  const std::string& CompositorName() const { return compositorName_; }

  // Every global the compositor offered while connecting, by interface name,
  // with the highest version offered.
  const std::map<std::string, std::uint32_t, std::less<>>& Globals() const { return globals_; }
  bool Offers(std::string_view interface) const {
    return globals_.find(interface) != globals_.end();
  }

  // The outputs in the compositor's order, their Desktop rectangles placed
  // (PlaceOnDesktop). Outputs without a current mode are left out.
  const std::vector<TWaylandOutput>& Outputs() const { return outputs_; }
  // The bound wl_output of Outputs()[index].
  wl_output* OutputProxy(std::size_t index) const { return outputProxies_.at(index); }

  wl_display* Display() const { return display_; }
  wl_shm* Shm() const { return shm_; }
  // Null when the compositor offers no screencopy.
  zwlr_screencopy_manager_v1* ScreencopyManager() const { return screencopy_; }
  std::uint32_t ScreencopyVersion() const { return screencopyVersion_; }

  // Dispatches `queue` (null: the default queue) until `done()` holds.
  // False, with `error` set, when the connection fails (the compositor
  // ended, a protocol error) or the deadline passes first (`error` is then
  // kNoAnswerInTime).
  static constexpr const char* kNoAnswerInTime = "no answer in time";
  bool DispatchUntil(wl_event_queue* queue, TDeadline deadline, const std::function<bool()>& done,
                     std::string& error) const;
  // One round trip on `queue` (a wl_display.sync answered), bounded likewise.
  bool RoundTrip(wl_event_queue* queue, TDeadline deadline, std::string& error) const;

 private:
  struct TOutputState;
  struct TListeners;
  struct TBare {};
  // Connected only: no globals asked for (DisplayAnswers).
  TWaylandConnection(TBare, const char* name);
  friend struct TListeners;

  bool Start(TMilliseconds timeout);
  void Fail(std::string reason);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  zxdg_output_manager_v1* xdgOutputManager_ = nullptr;
  zwlr_screencopy_manager_v1* screencopy_ = nullptr;
  std::uint32_t screencopyVersion_ = 0;
  std::map<std::string, std::uint32_t, std::less<>> globals_;
  std::vector<std::unique_ptr<TOutputState>> outputStates_;
  std::vector<TWaylandOutput> outputs_;
  std::vector<wl_output*> outputProxies_;
  std::string compositorName_;
  std::string error_;
};
