#include "platform/wayland/WaylandSessionBus.h"

#include <poll.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kBusInterface = "org.freedesktop.DBus";

// Frees an sd-bus error and a reply on every path.
struct TCallResult {
  sd_bus_error Error = SD_BUS_ERROR_NULL;
  sd_bus_message* Reply = nullptr;
  ~TCallResult() {
    sd_bus_error_free(&Error);
    sd_bus_message_unref(Reply);
  }
};

}  // namespace

std::string BusErrorText(int result, const sd_bus_error* busError) {
  if (busError && sd_bus_error_is_set(busError)) {
    return busError->message ? busError->message : busError->name;
  }
  return std::strerror(result < 0 ? -result : result);
}

TWaylandSessionBus::~TWaylandSessionBus() {
  if (!bus_) return;
  FlushWithin(std::chrono::milliseconds(200));
  sd_bus_close_unref(bus_);
}

void TWaylandSessionBus::FlushWithin(std::chrono::milliseconds timeout) {
  const TDeadline deadline = std::chrono::steady_clock::now() + timeout;
  std::string error;
  ProcessUntil(
      deadline, [this] { return (sd_bus_get_events(bus_) & POLLOUT) == 0; }, error);
}

std::string TWaylandSessionBus::AddressFromEnvironment() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string("unix:path=") + runtime + "/bus";
  return {};
}

bool TWaylandSessionBus::Open(const std::string& address, std::chrono::milliseconds timeout) {
  if (address.empty()) {
    error_ =
        "there is no D-Bus session bus (neither DBUS_SESSION_BUS_ADDRESS nor "
        "XDG_RUNTIME_DIR is set)";
    return false;
  }
  // sd_bus_open_user would read the environment itself, on this thread.
  int result = sd_bus_new(&bus_);
  if (result >= 0) result = sd_bus_set_address(bus_, address.c_str());
  if (result >= 0) result = sd_bus_set_bus_client(bus_, 1);
  if (result >= 0) result = sd_bus_start(bus_);
  if (result < 0) {
    sd_bus_close_unref(bus_);
    bus_ = nullptr;
    error_ = "there is no D-Bus session bus at \"" + address + "\" (" + BusErrorText(result) + ")";
    return false;
  }
  // The hello is answered before the first call is made: a bus socket with
  // nobody behind it fails here, in bounded time.
  const TDeadline deadline = std::chrono::steady_clock::now() + timeout;
  std::string waitError;
  const bool ready = ProcessUntil(
      deadline, [this] { return sd_bus_is_ready(bus_) > 0; }, waitError);
  if (!ready) {
    error_ = "the D-Bus session bus does not answer (" + waitError + ")";
    sd_bus_close_unref(bus_);
    bus_ = nullptr;
    return false;
  }
  return true;
}

std::string TWaylandSessionBus::UniqueName() const {
  const char* name = nullptr;
  if (!bus_ || sd_bus_get_unique_name(bus_, &name) < 0 || !name) return {};
  return name;
}

bool TWaylandSessionBus::NameAvailable(const char* name) {
  const std::uint64_t timeout = std::uint64_t(std::chrono::microseconds(kQuestionTimeout).count());
  {
    TCallResult call;
    sd_bus_message* message = nullptr;
    if (sd_bus_message_new_method_call(bus_, &message, kBusService, kBusPath, kBusInterface,
                                       "NameHasOwner") < 0) {
      return false;
    }
    sd_bus_message_append(message, "s", name);
    const int result = sd_bus_call(bus_, message, timeout, &call.Error, &call.Reply);
    sd_bus_message_unref(message);
    int owned = 0;
    if (result >= 0 && sd_bus_message_read(call.Reply, "b", &owned) >= 0 && owned) return true;
  }
  TCallResult call;
  sd_bus_message* message = nullptr;
  if (sd_bus_message_new_method_call(bus_, &message, kBusService, kBusPath, kBusInterface,
                                     "ListActivatableNames") < 0) {
    return false;
  }
  const int result = sd_bus_call(bus_, message, timeout, &call.Error, &call.Reply);
  sd_bus_message_unref(message);
  if (result < 0 || sd_bus_message_enter_container(call.Reply, 'a', "s") < 0) return false;
  const char* listed = nullptr;
  while (sd_bus_message_read(call.Reply, "s", &listed) > 0) {
    if (std::strcmp(listed, name) == 0) return true;
  }
  return false;
}

bool TWaylandSessionBus::ObjectHasInterface(const char* service, const char* path,
                                            const char* interface) {
  const std::uint64_t timeout = std::uint64_t(std::chrono::microseconds(kQuestionTimeout).count());
  TCallResult call;
  sd_bus_message* message = nullptr;
  if (sd_bus_message_new_method_call(bus_, &message, service, path,
                                     "org.freedesktop.DBus.Introspectable", "Introspect") < 0) {
    return false;
  }
  // Only a running service is asked: introspection must not start one.
  sd_bus_message_set_auto_start(message, 0);
  const int result = sd_bus_call(bus_, message, timeout, &call.Error, &call.Reply);
  sd_bus_message_unref(message);
  const char* xml = nullptr;
  if (result < 0 || sd_bus_message_read(call.Reply, "s", &xml) < 0 || !xml) return false;
  const std::string wanted = std::string("<interface name=\"") + interface + "\"";
  return std::strstr(xml, wanted.c_str()) != nullptr;
}

std::uint64_t TWaylandSessionBus::MicrosecondsUntil(TDeadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
      deadline - std::chrono::steady_clock::now());
  return std::uint64_t(std::max<std::int64_t>(left.count(), 1));
}

bool TWaylandSessionBus::ProcessUntil(TDeadline deadline, const std::function<bool()>& done,
                                      std::string& error, IBusFdWatcher* watcher) {
  std::vector<pollfd> fds;
  for (;;) {
    // Everything already received first: its callbacks may finish the wait.
    int result = 0;
    while ((result = sd_bus_process(bus_, nullptr)) > 0) {
    }
    if (result < 0) {
      error = "the session bus failed: " + BusErrorText(result);
      return false;
    }
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      error = kNoAnswerInTime;
      return false;
    }
    fds.clear();
    const int events = sd_bus_get_events(bus_);
    if (events < 0) {
      error = "the session bus failed: " + BusErrorText(events);
      return false;
    }
    fds.push_back(pollfd{sd_bus_get_fd(bus_), short(events), 0});
    if (watcher) watcher->AddFds(fds);
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    std::uint64_t busTimeout = 0;
    if (sd_bus_get_timeout(bus_, &busTimeout) >= 0 && busTimeout != UINT64_MAX) {
      // An absolute CLOCK_MONOTONIC time in microseconds, as steady_clock's.
      const auto nowMicroseconds =
          std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
      const auto busWait = (std::int64_t(busTimeout) - nowMicroseconds + 999) / 1000;
      wait = std::clamp<std::int64_t>(busWait, 0, wait);
    }
    const int ready = poll(fds.data(), nfds_t(fds.size()), int(wait));
    if (ready < 0 && errno != EINTR) {
      error = std::string("waiting for the session bus failed: ") + std::strerror(errno);
      return false;
    }
    if (ready > 0 && watcher && fds.size() > 1) watcher->OnFds(fds.data() + 1, fds.size() - 1);
  }
}
