#pragma once
// A beep as samples: a sine of the given pitch and length, its ends faded
// in and out over at most two milliseconds so that even a 1 ms click does
// not crack.

#include <cstdint>
#include <vector>

constexpr unsigned ToneSampleRate = 48000;

// Mono 16-bit samples at ToneSampleRate. Pitches at or above half the rate
// (which would fold back as another tone) give silence of that length.
std::vector<std::int16_t> ToneSamples(unsigned frequency, unsigned durationMs);
