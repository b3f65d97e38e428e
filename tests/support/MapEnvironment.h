#pragma once
// An environment of the test's own: exactly the variables it holds, names
// compared exactly (as on POSIX).

#include <map>
#include <optional>
#include <string>

#include "platform/Environment.h"

class TMapEnvironment : public IEnvironment {
 public:
  TMapEnvironment() = default;
  explicit TMapEnvironment(std::map<std::string, std::string> variables)
      : Variables(std::move(variables)) {}
  std::optional<std::string> GetVariable(const std::string& name) override {
    const auto found = Variables.find(name);
    if (found == Variables.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::string, std::string> Variables;
};
