#include "platform/linux/services/WavFile.h"

#include <cstring>

namespace {

constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatFloat = 3;
constexpr std::uint16_t WaveFormatALaw = 6;
constexpr std::uint16_t WaveFormatMuLaw = 7;
constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;
constexpr std::uint16_t MaxChannels = 32;

std::uint16_t Read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t Read32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::optional<TWavSampleFormat> FormatOf(std::uint16_t tag, std::uint16_t bits) {
  switch (tag) {
    case WaveFormatPcm:
      if (bits == 8) return TWavSampleFormat::Unsigned8;
      if (bits == 16) return TWavSampleFormat::Signed16;
      if (bits == 24) return TWavSampleFormat::Signed24;
      if (bits == 32) return TWavSampleFormat::Signed32;
      return std::nullopt;
    case WaveFormatFloat:
      return bits == 32 ? std::optional(TWavSampleFormat::Float32) : std::nullopt;
    case WaveFormatALaw:
      return bits == 8 ? std::optional(TWavSampleFormat::ALaw) : std::nullopt;
    case WaveFormatMuLaw:
      return bits == 8 ? std::optional(TWavSampleFormat::MuLaw) : std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TWavSound> ParseWav(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<TWavSound> sound;
  std::size_t frameBytes = 0;
  std::size_t position = 12;
  while (bytes.size() - position >= 8) {
    const std::uint8_t* chunk = bytes.data() + position;
    const std::size_t size = Read32(chunk + 4);
    const std::size_t body = position + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return std::nullopt;
      const std::uint8_t* fmt = bytes.data() + body;
      std::uint16_t tag = Read16(fmt);
      const std::uint16_t channels = Read16(fmt + 2);
      const std::uint16_t bits = Read16(fmt + 14);
      // The extensible header names the real format in its sub-format GUID.
      if (tag == WaveFormatExtensible && size >= 40 && available >= 40) tag = Read16(fmt + 24);
      const std::optional<TWavSampleFormat> format = FormatOf(tag, bits);
      if (!format || channels == 0 || channels > MaxChannels || Read32(fmt + 4) == 0)
        return std::nullopt;
      sound = TWavSound{*format, Read32(fmt + 4), channels, 0, 0};
      frameBytes = std::size_t(channels) * (bits / 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!sound) return std::nullopt;  // the format must come first
      // A truncated file plays as far as it goes, in whole frames.
      const std::size_t data = size < available ? size : available;
      sound->DataOffset = body;
      sound->DataSize = data - data % frameBytes;
      return sound;
    }
    if (size > available) return std::nullopt;
    position = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}
