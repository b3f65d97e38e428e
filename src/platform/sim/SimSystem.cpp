#include "platform/sim/SimSystem.h"

#include "platform/sim/SimClock.h"
#include "platform/sim/SimText.h"

TSimRegistry::TKeyName TSimRegistry::Normalised(TRegistryRoot root, const std::string& keyPath) {
  std::string path = AsciiLower(keyPath);
  while (!path.empty() && path.front() == '\\') path.erase(path.begin());
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return {root, path};
}

void TSimRegistry::CreateKey(TRegistryRoot root, const std::string& keyPath) {
  TKeyName key = Normalised(root, keyPath);
  // Every parent exists with its child.
  for (std::size_t slash = key.second.find('\\'); slash != std::string::npos;
       slash = key.second.find('\\', slash + 1))
    keys_[{root, key.second.substr(0, slash)}];
  keys_[key];
}

void TSimRegistry::DeleteKey(TRegistryRoot root, const std::string& keyPath) {
  const TKeyName key = Normalised(root, keyPath);
  for (auto it = keys_.begin(); it != keys_.end();) {
    const bool below = it->first.first == root &&
                       (it->first.second == key.second ||
                        it->first.second.rfind(key.second + "\\", 0) == 0);
    it = below ? keys_.erase(it) : std::next(it);
  }
}

void TSimRegistry::SetString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName,
                             const std::string& value) {
  CreateKey(root, keyPath);
  keys_[Normalised(root, keyPath)][AsciiLower(valueName)] = {value, true};
}

void TSimRegistry::SetNonString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName) {
  CreateKey(root, keyPath);
  keys_[Normalised(root, keyPath)][AsciiLower(valueName)] = {"", false};
}

bool TSimRegistry::KeyExists(TRegistryRoot root, const std::string& keyPath) {
  return keys_.count(Normalised(root, keyPath)) != 0;
}

std::optional<std::string> TSimRegistry::ReadString(TRegistryRoot root, const std::string& keyPath,
                                                    const std::string& valueName) {
  const auto key = keys_.find(Normalised(root, keyPath));
  if (key == keys_.end()) return std::nullopt;
  const auto value = key->second.find(AsciiLower(valueName));
  if (value == key->second.end() || !value->second.IsString) return std::nullopt;
  return value->second.Text;
}

std::optional<std::string> TSimEnvironment::GetVariable(const std::string& name) {
  const auto it = variables_.find(AsciiLower(name));
  if (it == variables_.end()) return std::nullopt;
  return it->second;
}

void TSimEnvironment::Set(const std::string& name, const std::string& value) { variables_[AsciiLower(name)] = value; }

void TSimEnvironment::Unset(const std::string& name) { variables_.erase(AsciiLower(name)); }

bool TSimProcesses::StartProcess(const std::string& commandLine) {
  started_.push_back({commandLine, clock_.NowMs()});
  return !FailStart;
}
