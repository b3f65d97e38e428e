#pragma once
// Read-only access to the system registry.

#include <optional>
#include <string>

// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
enum class TRegistryRoot { CurrentUser, LocalMachine };

class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // Key paths are as the program writes them ("\SOFTWARE\Classes\.chm"); a
  // leading or trailing backslash is ignored and names match regardless of
  // case. Keys are opened for reading only and never created.
  virtual bool KeyExists(TRegistryRoot root, const std::string& keyPath) = 0;
  // A string value (REG_SZ or REG_EXPAND_SZ, unexpanded), UTF-8; an empty
  // `valueName` reads the key's default value. nullopt when the key does not
  // open, the value is missing or is not of a string kind.
  virtual std::optional<std::string> ReadString(TRegistryRoot root, const std::string& keyPath,
                                                const std::string& valueName) = 0;
};
