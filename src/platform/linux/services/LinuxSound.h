#pragma once
// Beeps and .wav files through the desktop's sound server, with
// PulseAudio's simple API (PipeWire serves it too). Both block until the
// sound has been played. Without a sound server everything is silent and
// nothing fails loudly: a beep just returns, a file reports false.

#include <string>

#include "platform/Sound.h"

class TLinuxSound : public ISound {
 public:
  // `applicationName` is how the sound server lists the program's streams.
  explicit TLinuxSound(std::string applicationName = "Framlet");

  void Beep(unsigned frequency, unsigned duration) override;
  // False for a file that is missing or not a WAVE file of a PCM, float,
  // A-law or mu-law format, and when no sound server plays it.
  bool PlaySoundFile(const std::string& path) override;

 private:
  std::string applicationName_;
};
