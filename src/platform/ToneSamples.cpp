#include "platform/ToneSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double Amplitude = 0.4 * 32767;
constexpr std::size_t MaxFadeSamples = ToneSampleRate / 500;  // 2 ms
}  // namespace

std::vector<std::int16_t> ToneSamples(unsigned frequency, unsigned durationMs) {
  const std::size_t count = std::size_t(ToneSampleRate) * durationMs / 1000;
  std::vector<std::int16_t> samples(count, 0);
  if (frequency == 0 || frequency >= ToneSampleRate / 2) return samples;
  const std::size_t fade = std::min(MaxFadeSamples, count / 4);
  const double step = 2 * std::numbers::pi * frequency / ToneSampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    double gain = 1.0;
    if (i < fade) gain = double(i) / double(fade);
    if (count - 1 - i < fade) gain = std::min(gain, double(count - 1 - i) / double(fade));
    samples[i] = std::int16_t(std::lround(Amplitude * gain * std::sin(step * double(i))));
  }
  return samples;
}
