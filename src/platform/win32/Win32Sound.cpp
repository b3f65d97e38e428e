#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Text.h"

#include <mmsystem.h>

void TWin32Sound::Beep(unsigned frequency, unsigned duration) { ::Beep(frequency, duration); }

bool TWin32Sound::PlaySoundFile(const std::string& path) {
  return PlaySoundW(Utf8ToWide(path).c_str(), nullptr, SND_SYNC) != FALSE;
}
