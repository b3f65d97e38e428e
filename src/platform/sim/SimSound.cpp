#include "platform/sim/SimSound.h"

#include "platform/FileSystem.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimText.h"

void TSimSound::Beep(unsigned frequency, unsigned duration) {
  beeps_.push_back({frequency, duration, clock_.NowMs()});
  clock_.AdvanceMicros(std::int64_t(duration) * 1000);
}

bool TSimSound::PlaySoundFile(const std::string& path) {
  const bool exists = files_.FileExists(path);
  sounds_.push_back({path, exists, clock_.NowMs()});
  if (!exists) return false;
  const auto length = lengths_.find(AsciiLower(path));
  if (length != lengths_.end()) clock_.AdvanceMicros(std::int64_t(length->second) * 1000);
  return true;
}

void TSimSound::SetSoundLength(const std::string& path, unsigned ms) { lengths_[AsciiLower(path)] = ms; }
