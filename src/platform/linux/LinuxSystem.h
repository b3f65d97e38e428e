#pragma once
// The system services on Linux: environment, locale, registry, processes,
// the clock and the path rules.

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/PathRules.h"
#include "platform/Processes.h"
#include "platform/Registry.h"

class TLinuxEnvironment : public IEnvironment {
 public:
  std::optional<std::string> GetVariable(const std::string& name) override;
};

// The user's regional formats: the locale of LC_ALL, else LC_TIME, else
// LANG (the first that is set and not empty) as a Windows language
// identifier in hexadecimal.
class TLinuxLocale : public ILocale {
 public:
  explicit TLinuxLocale(IEnvironment& environment) : environment_(environment) {}
  std::string UserDefaultLanguageText() override;

 private:
  IEnvironment& environment_;
};

// "ll_CC.codeset@modifier" as a Windows language identifier: the language
// and territory's own when known, else the language's default sublanguage;
// "C" and "POSIX" are English (United States). Nothing for a language
// without a Windows identifier here.
std::optional<std::uint16_t> WindowsLanguageIdOf(const std::string& posixLocale);

// Linux has no registry: every key is missing.
class TLinuxRegistry : public IRegistry {
 public:
  bool KeyExists(TRegistryRoot, const std::string&) override { return false; }
  std::optional<std::string> ReadString(TRegistryRoot, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
};

// The words of a command line as WinExec reads them: separated by blanks,
// a double-quoted stretch is one word (quotes removed). Nothing else is
// special: no shell sees the line, so no character in a path can change
// what runs.
std::vector<std::string> CommandLineWords(const std::string& commandLine);

// The command line's first word is the program (looked up on PATH), the
// others its arguments; it runs in a session of its own that nobody waits
// for (it leaves no zombie behind).
class TLinuxProcesses : public IProcesses {
 public:
  bool StartProcess(const std::string& commandLine) override;
};

class TLinuxClock : public IClock {
 public:
  std::uint64_t TickCount() override;
  // A relative due time sleeps (at most `timeoutMs`); an absolute one is not
  // supported and returns false.
  bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) override;
};

// POSIX rules; the pictures folder from xdg-user-dir, the account's home
// from the password database.
class TLinuxPathRules : public IPathRules {
 public:
  TPathStyle Style() const override { return TPathStyle::Posix; }
  // Starts the look-up on a thread of its own with the environment as it is
  // now, so that it runs while Qt starts; the next UserPicturesFolder takes
  // its answer. Without HOME the look-up gets the account's home as HOME.
  void LookUpAhead();
  std::string UserPicturesFolder() override;
  std::string AccountHomeFolder() override;

 private:
  std::future<std::string> ahead_;
};
