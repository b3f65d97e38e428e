#include "conformance/common/ReferenceTools.h"

#include <cstdlib>
#include <fstream>
#include <random>

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

TConformanceFolder::TConformanceFolder() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("framlet-conformance-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TConformanceFolder::~TConformanceFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    return {};
  }
  std::string bytes(std::size_t(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  return bytes;
}
