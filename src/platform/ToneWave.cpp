#include "platform/ToneWave.h"

#include <array>
#include <cstring>

#include "platform/ToneSamples.h"

namespace {

constexpr std::size_t HeaderBytes = 44;
constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BytesPerSample = 2;

void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = std::uint8_t(value);
  at[1] = std::uint8_t(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  Put16(at, std::uint16_t(value));
  Put16(at + 2, std::uint16_t(value >> 16));
}

}  // namespace

std::vector<std::uint8_t> ToneWave(unsigned frequency, unsigned durationMs) {
  const std::vector<std::int16_t> samples = ToneSamples(frequency, durationMs);
  const auto dataBytes = std::uint32_t(samples.size() * BytesPerSample);
  std::array<std::uint8_t, HeaderBytes> header{};
  std::memcpy(header.data(), "RIFF", 4);
  Put32(&header[4], std::uint32_t(HeaderBytes - 8) + dataBytes);  // what follows this field
  std::memcpy(&header[8], "WAVEfmt ", 8);
  Put32(&header[16], 16);
  Put16(&header[20], WaveFormatPcm);
  Put16(&header[22], Channels);
  Put32(&header[24], ToneSampleRate);
  Put32(&header[28], ToneSampleRate * Channels * BytesPerSample);  // bytes per second
  Put16(&header[32], Channels * BytesPerSample);                   // bytes per frame
  Put16(&header[34], 8 * BytesPerSample);
  std::memcpy(&header[36], "data", 4);
  Put32(&header[40], dataBytes);
  std::vector<std::uint8_t> file(header.begin(), header.end());
  file.reserve(HeaderBytes + dataBytes);
  for (std::int16_t sample : samples) {
    file.push_back(std::uint8_t(sample));
    file.push_back(std::uint8_t(std::uint16_t(sample) >> 8));
  }
  return file;
}
