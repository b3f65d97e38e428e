#pragma once
// Runs of equal pixels, found eight bytes at a time. Callers look for a run
// only once two pixels in a row are equal, as photos change at most pixels.

#include <cstddef>
#include <cstdint>
#include <cstring>

// The number of 3-byte pixels from `first` on (at most `count`) equal to
// `first`: inside such a run every byte equals the byte one pixel before it.
inline std::size_t EqualPixelRun(const std::uint8_t* first, std::size_t count) {
  const std::size_t end = 3 * count;
  std::size_t at = 3;
  for (; at + 8 <= end; at += 8) {
    std::uint64_t here, before;
    std::memcpy(&here, first + at, 8);
    std::memcpy(&before, first + at - 3, 8);
    if (here != before) break;
  }
  while (at < end && first[at] == first[at - 3]) ++at;
  return at / 3;
}

// The number of bytes from `first` on (at most `count`) equal to `first[0]`.
inline std::size_t EqualByteRun(const std::uint8_t* first, std::size_t count) {
  const std::uint64_t pattern = 0x0101010101010101ull * first[0];
  std::size_t at = 1;
  for (; at + 8 <= count; at += 8) {
    std::uint64_t here;
    std::memcpy(&here, first + at, 8);
    if (here != pattern) break;
  }
  while (at < count && first[at] == first[0]) ++at;
  return at;
}
