#pragma once
// CRC-32 of PNG chunks: reflected polynomial 0xEDB88320, register preset to
// all ones, complemented at the end.

#include <cstddef>
#include <cstdint>

// Continues a running CRC register (start with 0xFFFFFFFF; complement the
// final register to get the chunk's CRC).
std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t count);

// The finished CRC-32 of one block.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t count);
