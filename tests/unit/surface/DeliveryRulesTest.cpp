#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "surface/DelayCountdown.h"
#include "surface/PictureNumbering.h"
#include "surface/SaveEstimate.h"

namespace {

TEST(PictureNumbering, FirstNumberWithNoFileOfAnyTypeIsTaken) {
  struct Case {
    const char* Name;
    std::set<std::string> Existing;
    std::optional<std::string> Expected;
  };
  std::set<std::string> allBmp;
  for (int n = 1; n <= 9999; ++n) allBmp.insert("C:\\p\\" + FourDigitNumber(n) + ".bmp");
  const Case cases[] = {
      {"empty folder", {}, "C:\\p\\0001"},
      {"a PNG blocks its number for every type", {"C:\\p\\0001.png"}, "C:\\p\\0002"},
      {"a gap is reused", {"C:\\p\\0001.gif", "C:\\p\\0003.jpg"}, "C:\\p\\0002"},
      {"all taken gives none: no picture is replaced", allBmp, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto exists = [&](const std::string& path) { return c.Existing.count(path) != 0; };
    EXPECT_EQ(FirstFreeBaseName("C:\\p\\", exists), c.Expected);
  }
  EXPECT_EQ(FourDigitNumber(42), "0042");
}

TEST(SaveEstimate, HourglassOnlyForLongSaves) {
  EXPECT_DOUBLE_EQ(EstimateSaveSeconds(1000 * 1000, {false, true, false, false}), 1.73);
  EXPECT_TRUE(NeedsHourglass(1000 * 1000, {false, true, false, false}));
  EXPECT_NEAR(EstimateSaveSeconds(1000 * 1000, {true, true, true, true}), 2.27, 1e-12);
  EXPECT_TRUE(NeedsHourglass(1000 * 1000, {true, false, true, true}));    // 0.54 s
  EXPECT_FALSE(NeedsHourglass(1000 * 1000, {true, false, true, false}));  // 0.33 s
  EXPECT_FALSE(NeedsHourglass(1920 * 1080, {}));
}

TEST(DelayCountdown, DueTimeIsOneMillisecondShortAndHalfForOne) {
  EXPECT_EQ(WaitDueTime(0), 0);
  EXPECT_EQ(WaitDueTime(1), -5000);
  EXPECT_EQ(WaitDueTime(2), -10000);
  EXPECT_EQ(WaitDueTime(1000), -9990000);
  EXPECT_EQ(WaitDueTime(65535), -655340000);
}

TEST(DelayCountdown, LastFiveSecondsBeepWhenSoundIsOn) {
  struct Case {
    const char* Name;
    int Delay;
    bool SoundOn;
    std::optional<std::string> Expected;  // B: beep 1000/100, then the waits in ms
  };
  const Case cases[] = {
      {"no delay", 0, true, ""},
      {"one second with sound", 1, true, "B 900 "},
      {"three seconds with sound", 3, true, "B 900 B 900 B 900 "},
      {"ten seconds: first five silent", 10, true,
       "1000 1000 1000 1000 1000 B 900 B 900 B 900 B 900 B 900 "},
      {"three seconds silent", 3, false, "1000 1000 1000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string log;
    RunCountdown(c.Delay, c.SoundOn,
                 {[&](int f, int d) {
                    EXPECT_EQ(f, 1000);
                    EXPECT_EQ(d, 100);
                    log += "B ";
                  },
                  [&](std::uint16_t ms) { log += std::to_string(ms) + " "; }});
    EXPECT_EQ(log, c.Expected);
  }
}

}  // namespace
