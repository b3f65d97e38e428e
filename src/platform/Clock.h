#pragma once
// Time: the millisecond tick count and the blocking wait on a waitable timer.

#include <cstdint>

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since some fixed moment (GetTickCount, without wrap).
  virtual std::uint64_t TickCount() = 0;
  // An unnamed auto-reset waitable timer set once to `dueTime` (units of
  // 100 ns; negative: relative to now), waited for with `timeoutMs`, then
  // cancelled and closed. Processes no window messages. False when the timer
  // cannot be created or set (nothing was waited then).
  virtual bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) = 0;
};
