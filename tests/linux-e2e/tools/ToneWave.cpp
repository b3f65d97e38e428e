// tone-wave: writes a sine tone as a 16-bit mono PCM .wav file at 44.1 kHz,
// for a scenario that plays a capture sound from a file.
// Usage: tone-wave HERTZ MILLISECONDS OUT.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tone-wave HERTZ MILLISECONDS OUT.wav\n");
    return 2;
  }
  constexpr std::uint32_t kRate = 44100;
  const double hertz = std::atof(argv[1]);
  const auto samples = std::uint32_t(std::atoi(argv[2]) * std::int64_t(kRate) / 1000);
  const std::uint32_t dataBytes = samples * 2;

  std::vector<std::uint8_t> file;
  PutTag(file, "RIFF");
  Put32(file, 36 + dataBytes);
  PutTag(file, "WAVE");
  PutTag(file, "fmt ");
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, kRate);
  Put32(file, kRate * 2);
  Put16(file, 2);
  Put16(file, 16);
  PutTag(file, "data");
  Put32(file, dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 16000.0 * std::sin(2 * std::numbers::pi * hertz * i / kRate);
    Put16(file, unsigned(std::lround(value)) & 0xFFFF);
  }

  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) return 1;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
