#include "codecs/png/PngCrc.h"

#include <array>

namespace {

// Table 0 is the classic byte-at-a-time table; tables 1..7 extend it to eight
// bytes per step ("slicing by eight"), which gives the same CRC several
// times faster on the large IDAT chunks.
using TCrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

TCrcTables BuildCrcTables() {
  TCrcTables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::uint32_t n = 0; n < 256; ++n)
    for (std::size_t t = 1; t < tables.size(); ++t)
      tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
  return tables;
}

// Built on first use; a function-local static is initialised exactly once
// even when several threads get here together.
const TCrcTables& CrcTables() {
  static const TCrcTables tables = BuildCrcTables();
  return tables;
}

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t count) {
  const TCrcTables& t = CrcTables();
  while (count >= 8) {
    // Assembled byte by byte, so the result does not depend on byte order.
    const std::uint32_t low =
        crc ^ (std::uint32_t(data[0]) | (std::uint32_t(data[1]) << 8) |
               (std::uint32_t(data[2]) << 16) | (std::uint32_t(data[3]) << 24));
    const std::uint32_t high = std::uint32_t(data[4]) | (std::uint32_t(data[5]) << 8) |
                               (std::uint32_t(data[6]) << 16) | (std::uint32_t(data[7]) << 24);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^
          t[0][high >> 24];
    data += 8;
    count -= 8;
  }
  for (std::size_t i = 0; i < count; ++i) crc = t[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t count) {
  return UpdateCrc32(0xFFFFFFFFu, data, count) ^ 0xFFFFFFFFu;
}
