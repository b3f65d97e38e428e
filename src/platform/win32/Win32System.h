#pragma once
// The system services on Win32: environment, locale, registry, processes,
// sound and the clock.

#include <cstdint>
#include <functional>
#include <utility>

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

// Beeps play as generated wave data through PlaySound, the path .wav files
// take: Wine's Beep makes no sound at all, and a sound device plays a tone
// where a speaker beep may not exist.
class TWin32Sound : public ISound {
 public:
  // PlaySoundW without a module: `sound` is a file name, or with SND_MEMORY
  // the bytes of a .wav file.
  using TPlaySound = std::function<bool(const void* sound, std::uint32_t flags)>;
  TWin32Sound();
  explicit TWin32Sound(TPlaySound play) : play_(std::move(play)) {}

  // The system's Beep only where the wave cannot be played.
  void Beep(unsigned frequency, unsigned duration) override;
  bool PlaySoundFile(const std::string& path) override;

 private:
  TPlaySound play_;
};

class TWin32Clock : public IClock {
 public:
  std::uint64_t TickCount() override;
  bool WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) override;
};
