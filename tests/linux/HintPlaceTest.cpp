// A hint stays on the monitor it is shown on.
#include <gtest/gtest.h>

#include "platform/qt/QtHintWindow.h"

namespace {

TEST(HintPlaceTest, MovedInsideItsMonitorNeverPastTheLeftOrTopEdge) {
  // The second monitor lies right of a 1920-wide primary.
  const TRect monitor{1920, 0, 3200, 1024};
  struct Case {
    const char* name;
    TPoint at;
    int width, height;
    TPoint expected;
  };
  const Case cases[] = {
      {"fits", {2000, 100}, 200, 40, {2000, 100}},
      {"past the right edge", {3100, 100}, 200, 40, {3000, 100}},
      {"past the bottom edge", {2000, 1000}, 200, 40, {2000, 984}},
      {"wider than the monitor", {2500, 10}, 1500, 40, {1920, 10}},
      {"left of the monitor", {1900, -5}, 200, 40, {1920, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HintWindowPlace(c.at, c.width, c.height, monitor), c.expected);
  }
}

}  // namespace
