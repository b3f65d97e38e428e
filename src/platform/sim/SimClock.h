#pragma once
// The simulated desktop's virtual clock. Nothing advances it but the sim:
// waits, sounds and the event loop's idle time. Times are microseconds.

#include <cstdint>
#include <vector>

#include "platform/Clock.h"

struct TSimWait {
  std::int64_t DueTime = 0;      // as asked, in units of 100 ns
  std::uint32_t TimeoutMs = 0;
  double StartMs = 0;            // clock time when the wait began
  double WaitedMs = 0;
};

class TSimClock : public IClock {
 public:
  std::uint64_t TickCount() override { return std::uint64_t(now_ / 1000); }
  bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) override;

  std::int64_t NowMicros() const { return now_; }
  double NowMs() const { return double(now_) / 1000.0; }
  // Moves the clock on; only the event loop uses this to run timers on the way.
  void AdvanceMicros(std::int64_t micros) { now_ += micros > 0 ? micros : 0; }
  void SetNowMicros(std::int64_t micros) { now_ = micros > now_ ? micros : now_; }

  // Every blocking wait, in order.
  const std::vector<TSimWait>& Waits() const { return waits_; }
  // Makes the waitable timer fail to be created or set.
  bool FailTimers = false;

 private:
  std::int64_t now_ = 0;
  std::vector<TSimWait> waits_;
};
