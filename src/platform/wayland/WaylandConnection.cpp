#include "platform/wayland/WaylandConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kXdgOutputVersion = 3;
constexpr std::uint32_t kScreencopyVersion = 3;

int RemainingMilliseconds(TWaylandConnection::TDeadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return int(std::clamp<long long>(left.count(), 0, 1 << 30));
}

// What the connection's last error was, in words.
std::string DisplayError(wl_display* display) {
  const int code = wl_display_get_error(display);
  if (code == EPROTO) return "protocol error";
  if (code == 0 || code == EPIPE || code == ECONNRESET)
    return "the compositor closed the connection";
  return std::strerror(code);
}

// The name of the program serving the socket: its peer's /proc/PID/comm.
std::string PeerProgram(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.pid <= 0) return {};
  std::ifstream comm("/proc/" + std::to_string(peer.pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

void Destroy(wl_output* output) {
  if (!output) return;
  if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output);
  } else {
    wl_output_destroy(output);
  }
}

}  // namespace

// One output while its events arrive.
struct TWaylandConnection::TOutputState {
  wl_output* Output = nullptr;
  zxdg_output_v1* XdgOutput = nullptr;
  std::uint32_t GlobalName = 0;
  std::string OutputName;  // wl_output.name (version 4)
  std::string XdgName;     // zxdg_output_v1.name (version 2)
  int X = 0, Y = 0;        // wl_output.geometry: the compositor's position
  int ModeWidth = 0, ModeHeight = 0;
  int Scale = 1;
  int Transform = WL_OUTPUT_TRANSFORM_NORMAL;
  bool HasLogicalPosition = false, HasLogicalSize = false;
  int LogicalX = 0, LogicalY = 0, LogicalWidth = 0, LogicalHeight = 0;
};

struct TWaylandConnection::TListeners {
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<TWaylandConnection*>(data);
    std::uint32_t& known = self->globals_[interface];
    known = std::max(known, version);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->shm_) {
      self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
      auto state = std::make_unique<TOutputState>();
      state->GlobalName = name;
      state->Output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface,
                                                               std::min(version, kOutputVersion)));
      wl_output_add_listener(state->Output, &kOutputListener, state.get());
      self->outputStates_.push_back(std::move(state));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
               !self->xdgOutputManager_) {
      self->xdgOutputManager_ = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
          registry, name, &zxdg_output_manager_v1_interface, std::min(version, kXdgOutputVersion)));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 &&
               !self->screencopy_) {
      self->screencopyVersion_ = std::min(version, kScreencopyVersion);
      self->screencopy_ = static_cast<zwlr_screencopy_manager_v1*>(wl_registry_bind(
          registry, name, &zwlr_screencopy_manager_v1_interface, self->screencopyVersion_));
    }
  }
  static void GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<TWaylandConnection*>(data);
    auto& states = self->outputStates_;
    for (auto it = states.begin(); it != states.end(); ++it) {
      if ((*it)->GlobalName != name) continue;
      if ((*it)->XdgOutput) zxdg_output_v1_destroy((*it)->XdgOutput);
      Destroy((*it)->Output);
      states.erase(it);
      return;
    }
  }
  static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};

  static void Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                       std::int32_t, std::int32_t, const char*, const char*,
                       std::int32_t transform) {
    auto* state = static_cast<TOutputState*>(data);
    state->X = x;
    state->Y = y;
    state->Transform = transform;
  }
  static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                   std::int32_t height, std::int32_t) {
    auto* state = static_cast<TOutputState*>(data);
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    state->ModeWidth = width;
    state->ModeHeight = height;
  }
  static void Done(void*, wl_output*) {}
  static void Scale(void* data, wl_output*, std::int32_t factor) {
    static_cast<TOutputState*>(data)->Scale = std::max(1, factor);
  }
  static void Name(void* data, wl_output*, const char* name) {
    static_cast<TOutputState*>(data)->OutputName = name;
  }
  static void Description(void*, wl_output*, const char*) {}
  static constexpr wl_output_listener kOutputListener = {Geometry, Mode, Done,
                                                         Scale,    Name, Description};

  static void LogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* state = static_cast<TOutputState*>(data);
    state->LogicalX = x;
    state->LogicalY = y;
    state->HasLogicalPosition = true;
  }
  static void LogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* state = static_cast<TOutputState*>(data);
    state->LogicalWidth = width;
    state->LogicalHeight = height;
    state->HasLogicalSize = true;
  }
  static void XdgDone(void*, zxdg_output_v1*) {}
  static void XdgName(void* data, zxdg_output_v1*, const char* name) {
    static_cast<TOutputState*>(data)->XdgName = name;
  }
  static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
  static constexpr zxdg_output_v1_listener kXdgOutputListener = {LogicalPosition, LogicalSize,
                                                                 XdgDone, XdgName, XdgDescription};

  static void SyncDone(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
  }
  static constexpr wl_callback_listener kSyncListener = {SyncDone};
};

TWaylandConnection::TWaylandConnection(const char* name, TMilliseconds timeout) {
  display_ = wl_display_connect(name);
  if (!display_) {
    const char* shown = name ? name : std::getenv("WAYLAND_DISPLAY");
    error_ = std::string("no Wayland compositor answers at \"") + (shown ? shown : "wayland-0") +
             "\": " + std::strerror(errno);
    return;
  }
  compositorName_ = PeerProgram(wl_display_get_fd(display_));
  Start(timeout);
}

TWaylandConnection::TWaylandConnection(TBare, const char* name)
    : display_(wl_display_connect(name)) {}

TWaylandConnection::~TWaylandConnection() {
  if (!display_) return;
  for (auto& state : outputStates_) {
    if (state->XdgOutput) zxdg_output_v1_destroy(state->XdgOutput);
    Destroy(state->Output);
  }
  if (xdgOutputManager_) zxdg_output_manager_v1_destroy(xdgOutputManager_);
  if (screencopy_) zwlr_screencopy_manager_v1_destroy(screencopy_);
  if (shm_) wl_shm_destroy(shm_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

void TWaylandConnection::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
}

bool TWaylandConnection::Start(TMilliseconds timeout) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &TListeners::kRegistryListener, this);
  std::string error;
  // The globals (and the binds they cause), then the outputs' events and
  // their xdg-outputs' events.
  if (!RoundTrip(nullptr, std::chrono::steady_clock::now() + timeout, error)) {
    Fail("the Wayland compositor did not answer: " + error);
    return false;
  }
  if (xdgOutputManager_) {
    for (auto& state : outputStates_) {
      state->XdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager_, state->Output);
      zxdg_output_v1_add_listener(state->XdgOutput, &TListeners::kXdgOutputListener, state.get());
    }
  }
  if (!RoundTrip(nullptr, std::chrono::steady_clock::now() + timeout, error)) {
    Fail("the Wayland compositor did not describe its outputs: " + error);
    return false;
  }
  if (!shm_) {
    Fail("the Wayland compositor offers no shared memory (wl_shm)");
    return false;
  }
  for (const auto& state : outputStates_) {
    if (state->ModeWidth <= 0 || state->ModeHeight <= 0) continue;
    TWaylandOutput output;
    output.Name = !state->XdgName.empty()      ? state->XdgName
                  : !state->OutputName.empty() ? state->OutputName
                                               : "output " + std::to_string(state->GlobalName);
    output.Scale = state->Scale;
    output.Transform = state->Transform;
    SetPixelSize(output, state->ModeWidth, state->ModeHeight);
    const int left = state->HasLogicalPosition ? state->LogicalX : state->X;
    const int top = state->HasLogicalPosition ? state->LogicalY : state->Y;
    const int width =
        state->HasLogicalSize ? state->LogicalWidth : output.PixelWidth / output.Scale;
    const int height =
        state->HasLogicalSize ? state->LogicalHeight : output.PixelHeight / output.Scale;
    output.Logical = TRect{left, top, left + width, top + height};
    outputs_.push_back(std::move(output));
    outputProxies_.push_back(state->Output);
  }
  PlaceOnDesktop(outputs_);
  return true;
}

bool TWaylandConnection::DispatchUntil(wl_event_queue* queue, TDeadline deadline,
                                       const std::function<bool()>& done,
                                       std::string& error) const {
  auto dispatchPending = [&] {
    return queue ? wl_display_dispatch_queue_pending(display_, queue)
                 : wl_display_dispatch_pending(display_);
  };
  auto prepareRead = [&] {
    return queue ? wl_display_prepare_read_queue(display_, queue)
                 : wl_display_prepare_read(display_);
  };
  const int fd = wl_display_get_fd(display_);
  for (;;) {
    if (dispatchPending() < 0) {
      error = DisplayError(display_);
      return false;
    }
    if (done()) return true;
    if (prepareRead() != 0) continue;  // events arrived meanwhile: dispatch them first
    // Our requests out, then the compositor's answer in, each within the deadline.
    bool ready = false;
    int failure = 0;
    for (;;) {
      const int flushed = wl_display_flush(display_);
      pollfd descriptor{fd, short(flushed < 0 && errno == EAGAIN ? POLLIN | POLLOUT : POLLIN), 0};
      if (flushed < 0 && errno != EAGAIN) {
        failure = errno;
        break;
      }
      const int polled = poll(&descriptor, 1, RemainingMilliseconds(deadline));
      if (polled < 0 && errno == EINTR) continue;
      if (polled < 0) failure = errno;
      if (polled <= 0) break;
      if (descriptor.revents & (POLLIN | POLLERR | POLLHUP)) {
        ready = true;
        break;
      }
    }
    if (!ready) {
      wl_display_cancel_read(display_);
      if (wl_display_get_error(display_) != 0) {
        error = DisplayError(display_);
      } else if (failure == EPIPE || failure == ECONNRESET) {
        error = "the compositor closed the connection";
      } else if (failure != 0) {
        error = std::strerror(failure);
      } else {
        error = kNoAnswerInTime;
      }
      return false;
    }
    if (wl_display_read_events(display_) < 0) {
      error = DisplayError(display_);
      return false;
    }
  }
}

bool TWaylandConnection::RoundTrip(wl_event_queue* queue, TDeadline deadline,
                                   std::string& error) const {
  bool done = false;
  wl_display* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  if (queue) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_callback* callback = wl_display_sync(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_callback_add_listener(callback, &TListeners::kSyncListener, &done);
  const bool answered = DispatchUntil(
      queue, deadline, [&] { return done; }, error);
  wl_callback_destroy(callback);
  return answered;
}

bool TWaylandConnection::DisplayAnswers(const char* name, TMilliseconds timeout) {
  // A bare connection: the round trip alone, without the globals.
  TWaylandConnection probe(TBare{}, name);
  if (!probe.display_) return false;
  std::string error;
  return probe.RoundTrip(nullptr, std::chrono::steady_clock::now() + timeout, error);
}
