#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/LinuxSystem.h"

namespace {

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace

std::uint64_t TLinuxClock::TickCount() {
  const timespec now = Now();
  return std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
}

bool TLinuxClock::WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) {
  if (dueTime > 0) return false;
  // Units of 100 ns; the time-out caps the wait as it caps a wait on a timer.
  std::int64_t nanoseconds = -dueTime * 100;
  nanoseconds = std::min<std::int64_t>(nanoseconds, std::int64_t(timeoutMs) * 1000000);
  timespec end = Now();
  end.tv_sec += time_t(nanoseconds / 1000000000);
  end.tv_nsec += long(nanoseconds % 1000000000);
  if (end.tv_nsec >= 1000000000) {
    end.tv_nsec -= 1000000000;
    ++end.tv_sec;
  }
  // An absolute end, so a signal that interrupts the sleep does not lengthen it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {
  }
  return true;
}
