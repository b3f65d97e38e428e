#pragma once
// An in-memory clipboard that another program can hold for a while.

#include <optional>

#include "platform/Clipboard.h"

class TSimClipboard : public IClipboard {
 public:
  bool Open() override;
  void Close() override { open_ = false; }
  bool SetBitmap(const TBitmap& bitmap) override;
  std::optional<TBitmap> GetBitmap() override { return contents_; }

  // The next `attempts` calls of Open fail, as while another program holds it.
  void HoldByOtherProgram(int attempts) { heldAttempts_ = attempts; }
  // SetBitmap fails (the clipboard does not take the data).
  bool FailSetData = false;
  bool IsOpen() const { return open_; }
  int OpenAttempts() const { return openAttempts_; }
  int SetCount() const { return setCount_; }
  // What another program put there (a text, say): anything but a bitmap.
  void PutOtherData() { contents_.reset(); }

 private:
  bool open_ = false;
  int heldAttempts_ = 0;
  int openAttempts_ = 0;
  int setCount_ = 0;
  std::optional<TBitmap> contents_;
};
