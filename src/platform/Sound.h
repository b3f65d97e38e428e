#pragma once
// Tones and sound files. Both block until the sound has ended.

#include <string>

class ISound {
 public:
  virtual ~ISound() = default;
  // Beep: a tone of `frequency` hertz for `duration` milliseconds.
  virtual void Beep(unsigned frequency, unsigned duration) = 0;
  // PlaySound of a file with SND_SYNC and no module; false when the file
  // cannot be played.
  virtual bool PlaySoundFile(const std::string& path) = 0;
};
