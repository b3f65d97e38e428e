#pragma once
// A beep as a .wav file in memory, for a system that plays tones only as
// sounds: the samples of ToneSamples in 16-bit mono PCM at ToneSampleRate,
// the same on every face.

#include <cstdint>
#include <vector>

// The whole RIFF WAVE file: a 44-byte header, then the samples, little-endian.
std::vector<std::uint8_t> ToneWave(unsigned frequency, unsigned durationMs);
