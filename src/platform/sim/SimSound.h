#pragma once
// Recorded beeps and played sounds, with the clock time they began at. Both
// take their time on the virtual clock, as the real ones block.

#include <map>
#include <string>
#include <vector>

#include "platform/Sound.h"

class TSimClock;
class IFileSystem;

struct TSimBeep {
  unsigned Frequency = 0;
  unsigned Duration = 0;
  double AtMs = 0;
  friend bool operator==(const TSimBeep&, const TSimBeep&) = default;
};

struct TSimPlayedSound {
  std::string Path;
  bool Played = false;  // false: the file was missing
  double AtMs = 0;
};

class TSimSound : public ISound {
 public:
  TSimSound(TSimClock& clock, IFileSystem& files) : clock_(clock), files_(files) {}

  void Beep(unsigned frequency, unsigned duration) override;
  bool PlaySoundFile(const std::string& path) override;

  const std::vector<TSimBeep>& Beeps() const { return beeps_; }
  const std::vector<TSimPlayedSound>& Sounds() const { return sounds_; }
  // How long playing a file takes (default 0 ms); by program path, ignoring case.
  void SetSoundLength(const std::string& path, unsigned ms);

 private:
  TSimClock& clock_;
  IFileSystem& files_;
  std::vector<TSimBeep> beeps_;
  std::vector<TSimPlayedSound> sounds_;
  std::map<std::string, unsigned> lengths_;
};
