#pragma once
// What the X11 timing tools share: milliseconds since a moment, medians, and
// waiting until the server has done every request sent so far.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

using TimingClock = std::chrono::steady_clock;

inline double Milliseconds(TimingClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TimingClock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The server idle before each step, so one step's work does not bill the next.
inline void Sync(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
