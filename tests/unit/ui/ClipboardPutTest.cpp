#include <gtest/gtest.h>

#include "gfx/Bitmap.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "ui/ClipboardPut.h"

namespace {

// A clipboard another program holds for the first `busyOpens` attempts.
class BusyClipboard : public IClipboard {
 public:
  explicit BusyClipboard(int busyOpens) : busy_(busyOpens) {}
  bool Open() override {
    ++opens;
    if (busy_ > 0) {
      --busy_;
      return false;
    }
    isOpen = true;
    return true;
  }
  void Close() override {
    isOpen = false;
    ++closes;
  }
  bool SetBitmap(const TBitmap& bitmap) override {
    if (!isOpen) return false;
    content = bitmap;
    return true;
  }
  std::optional<TBitmap> GetBitmap() override { return content; }

  int opens = 0, closes = 0;
  bool isOpen = false;
  std::optional<TBitmap> content;

 private:
  int busy_;
};

class CountingClock : public IClock {
 public:
  std::uint64_t TickCount() override { return waitedMs; }
  bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t) override {
    waitedMs += std::uint64_t(-dueTime / 10000);
    return true;
  }
  std::uint64_t waitedMs = 0;
};

TEST(ClipboardPut, RetriesABusyClipboardBriefly) {
  struct Case {
    const char* Name;
    int BusyOpens;
    bool Succeeds;
  };
  const Case cases[] = {
      {"free at once", 0, true},
      {"busy for a moment", 3, true},
      {"busy throughout", 100, false},
  };
  const TBitmap picture(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BusyClipboard clipboard(c.BusyOpens);
    CountingClock clock;
    if (c.Succeeds) {
      PutBitmapOnClipboard(clipboard, clock, picture);
      ASSERT_TRUE(clipboard.content.has_value());
      EXPECT_EQ(clipboard.content->Width(), 3);
      EXPECT_EQ(clipboard.closes, 1);
    } else {
      EXPECT_THROW(PutBitmapOnClipboard(clipboard, clock, picture), EClipboardError);
      EXPECT_EQ(clipboard.opens, ClipboardOpenAttempts);
      EXPECT_EQ(clipboard.closes, 0);
    }
    EXPECT_FALSE(clipboard.isOpen);
    EXPECT_LE(clock.waitedMs, 100u);  // never a noticeable stall
  }
}

}  // namespace
