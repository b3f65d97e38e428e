#pragma once
// A private connection to the user's D-Bus session bus (sd-bus), made, used
// and closed on one thread: the capture's, which runs before the toolkit
// exists and so cannot use Qt's bus. Every call and wait is bounded by a
// deadline; a bus that hangs is an error, never a hang.

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct pollfd;

// File descriptors waited for beside the bus (KWin's pipes).
class IBusFdWatcher {
 public:
  virtual ~IBusFdWatcher() = default;
  // Appends the descriptors to wait for now, with their events.
  virtual void AddFds(std::vector<pollfd>& fds) = 0;
  // Called with the entries AddFds appended, after a wait that saw events.
  virtual void OnFds(const pollfd* fds, std::size_t count) = 0;
};

class TWaylandSessionBus {
 public:
  using TDeadline = std::chrono::steady_clock::time_point;
  // Bound of the short questions asked while the capture path is chosen.
  static constexpr std::chrono::milliseconds kQuestionTimeout{2000};

  TWaylandSessionBus() = default;
  ~TWaylandSessionBus();  // flushes for a moment, then closes
  TWaylandSessionBus(const TWaylandSessionBus&) = delete;
  TWaylandSessionBus& operator=(const TWaylandSessionBus&) = delete;

  // The session bus's address: $DBUS_SESSION_BUS_ADDRESS, else
  // unix:path=$XDG_RUNTIME_DIR/bus; empty without either. Read on the
  // thread that starts the program: another thread's getenv may meet the
  // toolkit's setenv.
  static std::string AddressFromEnvironment();

  // Connects to `address` and says hello within `timeout`. False, with
  // Error() saying why, when there is no bus or it does not answer.
  bool Open(const std::string& address, std::chrono::milliseconds timeout = kQuestionTimeout);
  const std::string& Error() const { return error_; }
  sd_bus* Bus() const { return bus_; }
  // Our name on the bus, e.g. ":1.42".
  std::string UniqueName() const;

  // `name` has an owner now, or the bus would start one when asked.
  bool NameAvailable(const char* name);
  // `service` (running now) has object `path` with `interface`.
  bool ObjectHasInterface(const char* service, const char* path, const char* interface);

  // Processes the bus's messages (replies, signals: their callbacks run)
  // until `done()` holds, also serving `watcher`'s descriptors. False,
  // with `error` set, when the bus fails or the deadline passes first
  // (`error` is then kNoAnswerInTime).
  static constexpr const char* kNoAnswerInTime = "no answer in time";
  bool ProcessUntil(TDeadline deadline, const std::function<bool()>& done, std::string& error,
                    IBusFdWatcher* watcher = nullptr);

  // Writes what is queued for the bus, for at most `timeout` (sd-bus's own
  // flush waits without a bound).
  void FlushWithin(std::chrono::milliseconds timeout);

  // Microseconds from now to `deadline` (at least 1), as sd-bus takes them.
  static std::uint64_t MicrosecondsUntil(TDeadline deadline);

 private:
  sd_bus* bus_ = nullptr;
  std::string error_;
};

// An sd-bus error or errno as a sentence's end: the bus's message, else
// the system's.
std::string BusErrorText(int result, const sd_bus_error* busError = nullptr);
