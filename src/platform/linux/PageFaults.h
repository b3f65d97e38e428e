#pragma once
// A new snapshot's pages made ready while the display server renders or
// sends them: the kernel maps and clears each page at its first touch,
// which would otherwise fall into the conversion of the first pixels that
// arrive.

#include <cstddef>
#include <cstdint>

// Writes one byte of every page of [data, data + size).
void FaultIn(std::uint8_t* data, std::size_t size);
// The same in parts on threads of their own (up to four, 4 MiB or more
// each): the kernel clears pages on several processors at once, and where
// memory is backed lazily by a virtual machine's host (a process's first
// huge pages can cost a hundred times their clearing there) its faults
// overlap too.
void FaultInInParts(std::uint8_t* data, std::size_t size);
