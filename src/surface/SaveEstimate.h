#pragma once
// The hourglass decision of a grab: an estimate of the save time from the
// pixel count, made before saving.

#include <cstdint>

struct TFileTargets {
  bool Bmp = false;
  bool Gif = false;
  bool Jpg = false;
  bool Png = false;
  bool Any() const { return Bmp || Gif || Jpg || Png; }
};

// Seconds the selected files are expected to take for `pixels` pixels.
double EstimateSaveSeconds(std::int64_t pixels, const TFileTargets& targets);

// Longer saves than this show the hourglass.
constexpr double HourglassThresholdSeconds = 0.5;
inline bool NeedsHourglass(std::int64_t pixels, const TFileTargets& targets) {
  return EstimateSaveSeconds(pixels, targets) > HourglassThresholdSeconds;
}
