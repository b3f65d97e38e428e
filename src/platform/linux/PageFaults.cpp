#include "platform/linux/PageFaults.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

void FaultIn(std::uint8_t* data, std::size_t size) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  for (std::size_t offset = 0; offset < size; offset += page) {
    reinterpret_cast<volatile std::uint8_t*>(data)[offset] = 0;
  }
}

void FaultInInParts(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPartBytes = std::size_t(4) << 20;
  constexpr std::size_t kMostParts = 4;
  const std::size_t parts = std::clamp<std::size_t>(size / kPartBytes, 1, kMostParts);
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  const std::size_t partBytes = (size / parts + page - 1) / page * page;
  std::vector<std::thread> helpers;
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t start = std::min(part * partBytes, size);
    const std::size_t end = std::min(start + partBytes, size);
    try {
      helpers.emplace_back(FaultIn, data + start, end - start);
    } catch (const std::system_error&) {
      FaultIn(data + start, end - start);  // no thread to be had: this one does it
    }
  }
  FaultIn(data, std::min(partBytes, size));
  for (std::thread& helper : helpers) helper.join();
}
