#include <cstdlib>

#include "platform/linux/LinuxSystem.h"

std::optional<std::string> TLinuxEnvironment::GetVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}
