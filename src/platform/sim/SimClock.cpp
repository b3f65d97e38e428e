#include "platform/sim/SimClock.h"

#include <algorithm>

bool TSimClock::WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) {
  if (FailTimers) return false;
  // A negative due time is relative to now; a positive one is an absolute
  // time, which the simulated desktop treats as already due.
  const std::int64_t dueMicros = dueTime < 0 ? -dueTime / 10 : 0;
  const std::int64_t waited = std::min<std::int64_t>(dueMicros, std::int64_t(timeoutMs) * 1000);
  waits_.push_back({dueTime, timeoutMs, NowMs(), double(waited) / 1000.0});
  now_ += waited;
  return true;
}
