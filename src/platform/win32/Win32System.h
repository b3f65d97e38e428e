#pragma once
// The system services on Win32: environment, locale, registry, processes,
// sound and the clock.

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/Sound.h"

class TWin32Environment : public IEnvironment {
 public:
  std::optional<std::string> GetVariable(const std::string& name) override;
};

class TWin32Locale : public ILocale {
 public:
  std::string UserDefaultLanguageText() override;
};

class TWin32Registry : public IRegistry {
 public:
  bool KeyExists(TRegistryRoot root, const std::string& keyPath) override;
  std::optional<std::string> ReadString(TRegistryRoot root, const std::string& keyPath,
                                        const std::string& valueName) override;
};

class TWin32Processes : public IProcesses {
 public:
  bool StartProcess(const std::string& commandLine) override;
};

class TWin32Sound : public ISound {
 public:
  void Beep(unsigned frequency, unsigned duration) override;
  bool PlaySoundFile(const std::string& path) override;
};

class TWin32Clock : public IClock {
 public:
  std::uint64_t TickCount() override;
  bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) override;
};
