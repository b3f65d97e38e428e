#include "codecs/png/PngCrc.h"

#include <array>

namespace {

using TCrcTable = std::array<std::uint32_t, 256>;

TCrcTable BuildCrcTable() {
  TCrcTable table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Built on first use; a function-local static is initialised exactly once
// even when several threads get here together.
const TCrcTable& CrcTable() {
  static const TCrcTable table = BuildCrcTable();
  return table;
}

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t count) {
  const TCrcTable& table = CrcTable();
  for (std::size_t i = 0; i < count; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t count) {
  return UpdateCrc32(0xFFFFFFFFu, data, count) ^ 0xFFFFFFFFu;
}
