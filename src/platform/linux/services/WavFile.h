#pragma once
// The parts of a .wav file a sound server needs: sample format, rate,
// channels and where the samples lie. PCM of 8, 16, 24 and 32 bits, 32-bit
// float, A-law and mu-law, also in the extensible header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class TWavSampleFormat { Unsigned8, Signed16, Signed24, Signed32, Float32, ALaw, MuLaw };

struct TWavSound {
  TWavSampleFormat Format = TWavSampleFormat::Signed16;
  std::uint32_t Rate = 0;
  std::uint16_t Channels = 0;
  std::size_t DataOffset = 0;  // of the samples in the file's bytes
  std::size_t DataSize = 0;    // whole frames only, cut to the file's end
};

// Nothing when `bytes` is not a RIFF WAVE file of a format above.
std::optional<TWavSound> ParseWav(const std::vector<std::uint8_t>& bytes);
