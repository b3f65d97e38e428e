#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Text.h"

#include <mmsystem.h>

#include <vector>

#include "platform/ToneWave.h"

TWin32Sound::TWin32Sound()
    : play_([](const void* sound, std::uint32_t flags) {
        return PlaySoundW(static_cast<LPCWSTR>(sound), nullptr, flags) != FALSE;
      }) {}

void TWin32Sound::Beep(unsigned frequency, unsigned duration) {
  const std::vector<std::uint8_t> wave = ToneWave(frequency, duration);
  if (!play_(wave.data(), SND_MEMORY | SND_SYNC | SND_NODEFAULT)) ::Beep(frequency, duration);
}

bool TWin32Sound::PlaySoundFile(const std::string& path) {
  return play_(Utf8ToWide(path).c_str(), SND_SYNC);
}
