#pragma once
// Shared by the Wayland clipboard's tests and its timing tool: test
// pictures, pixel comparisons, the keepers of one session, bounded waits.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"

// An asymmetric "F", red on blue, 7 x 5: a flip, an R/B swap or a row
// padding fault shows at once.
TBitmap LetterF(TPixelFormat format);
// Random pixels (32 bits): what compresses worst, so files are large.
TBitmap Noise(int width, int height, unsigned seed);
// A test image of FRAMLET_FIXTURES_DIR as a 32-bit bitmap, as a grab is.
TBitmap FixtureBitmap(const std::string& name);

// Empty when `file` is a PNG file (read by libpng, not by us) of exactly
// the pixels of `picture`; else what differs.
std::string PngDiffers(const std::vector<std::uint8_t>& file, const TBitmap& picture);
// Empty when both have the same size and pixels; else the first difference.
std::string PixelsDiffer(const TBitmap& expected, const TBitmap& actual);

// Process ids of running programs whose executable is `exePath` and whose
// XDG_RUNTIME_DIR is `runtimeDir` (a session's keepers).
std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& runtimeDir);

struct TCommandResult {
  int Status = -1;  // exit status; -1 when it did not end normally or in time
  std::vector<std::uint8_t> Output;  // its standard output
};

// Runs `argv` (no shell; found on PATH) with this process's environment
// (so in the session Export()ed), `input` on its standard input and its
// standard output captured; stderr is the test's. Killed after `timeout`.
// Spawned with posix_spawn, which runs nothing of ours in the child: safe
// while other threads of the test allocate (a forked child that calls
// setenv or malloc before exec can deadlock on a lock such a thread held).
TCommandResult RunCommand(const std::vector<std::string>& argv,
                          const std::vector<std::uint8_t>& input = {},
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

// Polls `done` every few milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

using TClock = std::chrono::steady_clock;
inline double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}
