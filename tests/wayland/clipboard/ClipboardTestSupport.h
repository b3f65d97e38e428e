#pragma once
// Shared by the Wayland clipboard's tests and its timing tool: fixture
// pictures, PNG comparisons, the keepers of one session.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "support/TestCommands.h"
#include "support/TestPictures.h"

// A test image of FRAMLET_FIXTURES_DIR as a 32-bit bitmap, as a grab is.
TBitmap FixtureBitmap(const std::string& name);

// Empty when `file` is a PNG file (read by libpng, not by us) of exactly
// the pixels of `picture`; else what differs.
std::string PngDiffers(const std::vector<std::uint8_t>& file, const TBitmap& picture);
// Process ids of running programs whose executable is `exePath` and whose
// XDG_RUNTIME_DIR is `runtimeDir` (a session's keepers).
std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& runtimeDir);

using TClock = std::chrono::steady_clock;
inline double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}
