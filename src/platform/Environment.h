#pragma once
// The process environment and the user's regional settings.

#include <optional>
#include <string>

class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  // GetEnvironmentVariable; nullopt when the variable is not defined.
  virtual std::optional<std::string> GetVariable(const std::string& name) = 0;
};

class ILocale {
 public:
  virtual ~ILocale() = default;
  // GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE) into a buffer of 9
  // characters: the language identifier as hexadecimal digits ("0407").
  // Empty when it cannot be read.
  virtual std::string UserDefaultLanguageText() = 0;
};
