#pragma once
// The start-up delay: a blocking wait of whole seconds whose last five tick
// audibly, and the due-time rule of the millisecond wait it is made of.

#include <cstdint>
#include <functional>

// Relative due time, in 100 ns units (negative: relative to now), of a wait
// of `ms` milliseconds: half a millisecond for 1, otherwise one millisecond
// less than asked. 0 for 0 (no wait at all).
std::int64_t WaitDueTime(std::uint16_t ms);

class IClock;

// Blocks for about `ms` milliseconds on a waitable timer (due time above,
// time-out 65535 ms), processing no window messages. A timer that cannot be
// made or set ends the wait at once.
void WaitMilliseconds(IClock& clock, std::uint16_t ms);

struct TCountdownActions {
  std::function<void(int frequency, int duration)> Beep;
  std::function<void(std::uint16_t ms)> WaitMilliseconds;
};

// Each of `delayTime` seconds: with `soundOn`, the last five start with a
// 1000 Hz beep of 100 ms and then wait 900 ms; the others wait 1000 ms.
void RunCountdown(int delayTime, bool soundOn, const TCountdownActions& actions);
