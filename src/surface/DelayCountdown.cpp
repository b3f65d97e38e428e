#include "surface/DelayCountdown.h"

#include "platform/Clock.h"

std::int64_t WaitDueTime(std::uint16_t ms) {
  if (ms == 0) return 0;
  if (ms == 1) return -5000;
  return -10000 * (std::int64_t(ms) - 1);
}

void WaitMilliseconds(IClock& clock, std::uint16_t ms) {
  if (ms == 0) return;
  clock.WaitOnWaitableTimer(WaitDueTime(ms), 65535);
}

void RunCountdown(int delayTime, bool soundOn, const TCountdownActions& actions) {
  for (int n = delayTime; n >= 1; --n) {
    if (soundOn && n <= 5) {
      actions.Beep(1000, 100);
      actions.WaitMilliseconds(900);
    } else {
      actions.WaitMilliseconds(1000);
    }
  }
}
