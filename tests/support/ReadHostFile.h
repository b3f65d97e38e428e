#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file's whole contents; raises std::runtime_error when it cannot be read.
// Paths are host paths.
std::vector<std::uint8_t> ReadHostFile(const std::string& path);
