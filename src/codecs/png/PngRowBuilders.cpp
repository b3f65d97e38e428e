#include "codecs/png/PngRowBuilders.h"

#include <cstring>

void BuildTruecolourPassRow(const std::uint8_t* stored, const TAdam7Pass& pass,
                            std::uint32_t passWidth, std::uint8_t* raw) {
  std::size_t column = std::size_t(pass.StartColumn);
  for (std::uint32_t i = 0; i < passWidth; ++i, column += std::size_t(pass.ColumnStep), raw += 3) {
    std::memcpy(raw, stored + column * 3, 3);
  }
}

void BuildIndexedPassRow(const std::uint8_t* stored, int bitsPerPixel, const TAdam7Pass& pass,
                         std::uint32_t passWidth, std::uint8_t* raw) {
  const unsigned bits = unsigned(bitsPerPixel);
  if (bits == 8) {
    std::size_t column = std::size_t(pass.StartColumn);
    for (std::uint32_t i = 0; i < passWidth; ++i, column += std::size_t(pass.ColumnStep))
      raw[i] = stored[column];
    return;
  }
  const unsigned mask = (1u << bits) - 1;
  const unsigned perByte = 8 / bits;
  std::memset(raw, 0, (std::size_t(passWidth) * bits + 7) / 8);
  std::size_t column = std::size_t(pass.StartColumn);
  for (std::uint32_t i = 0; i < passWidth; ++i, column += std::size_t(pass.ColumnStep)) {
    const unsigned inShift = 8 - bits * unsigned(column % perByte + 1);
    const unsigned index = (stored[column / perByte] >> inShift) & mask;
    const unsigned outShift = 8 - bits * unsigned(i % perByte + 1);
    raw[i / perByte] |= std::uint8_t(index << outShift);
  }
}
