#pragma once
// Interim clipboard and sound until the Linux services library provides
// its own (an X11 clipboard that outlives the program, PulseAudio tones):
// the clipboard through Qt, which serves the picture while the program
// runs, and silence.

#include "platform/Clipboard.h"
#include "platform/Sound.h"

class TQtClipboard : public IClipboard {
 public:
  bool Open() override { return true; }
  void Close() override {}
  bool SetBitmap(const TBitmap& bitmap) override;
  std::optional<TBitmap> GetBitmap() override;
};

class TSilentSound : public ISound {
 public:
  void Beep(unsigned, unsigned) override {}
  bool PlaySoundFile(const std::string&) override { return false; }
};
