#pragma once
// Simulated system services: registry, environment, locale, processes.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Environment.h"
#include "platform/Processes.h"
#include "platform/Registry.h"

class TSimClock;

class TSimRegistry : public IRegistry {
 public:
  bool KeyExists(TRegistryRoot root, const std::string& keyPath) override;
  std::optional<std::string> ReadString(TRegistryRoot root, const std::string& keyPath,
                                        const std::string& valueName) override;

  // Creates the key (and its parents) and sets a string value; an empty
  // name sets the default value.
  void SetString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName,
                 const std::string& value);
  // A value of another kind (a number, binary data): read as not found.
  void SetNonString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName);
  void CreateKey(TRegistryRoot root, const std::string& keyPath);
  void DeleteKey(TRegistryRoot root, const std::string& keyPath);

 private:
  struct TValue {
    std::string Text;
    bool IsString = true;
  };
  using TKeyName = std::pair<TRegistryRoot, std::string>;
  static TKeyName Normalised(TRegistryRoot root, const std::string& keyPath);
  std::map<TKeyName, std::map<std::string, TValue>> keys_;
};

class TSimEnvironment : public IEnvironment {
 public:
  std::optional<std::string> GetVariable(const std::string& name) override;
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  std::map<std::string, std::string> variables_;  // by lower-case name
};

class TSimLocale : public ILocale {
 public:
  std::string UserDefaultLanguageText() override { return LanguageText; }
  // What GetLocaleInfo gives; "0409" is English (United States).
  std::string LanguageText = "0409";
};

struct TSimStartedProcess {
  std::string CommandLine;
  double AtMs = 0;
};

class TSimProcesses : public IProcesses {
 public:
  explicit TSimProcesses(TSimClock& clock) : clock_(clock) {}
  bool StartProcess(const std::string& commandLine) override;

  const std::vector<TSimStartedProcess>& Started() const { return started_; }
  // StartProcess reports failure (still recorded).
  bool FailStart = false;

 private:
  TSimClock& clock_;
  std::vector<TSimStartedProcess> started_;
};
