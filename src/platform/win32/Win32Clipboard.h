#pragma once
// IClipboard on Win32: a region goes on the clipboard as CF_DIB and CF_BITMAP
// (and CF_PALETTE for 8 bits and fewer), so every common program can paste it.

#include "platform/Clipboard.h"

class TWin32Clipboard : public IClipboard {
 public:
  TWin32Clipboard();
  ~TWin32Clipboard() override;
  TWin32Clipboard(const TWin32Clipboard&) = delete;
  TWin32Clipboard& operator=(const TWin32Clipboard&) = delete;

  bool Open() override;
  void Close() override;
  bool SetBitmap(const TBitmap& bitmap) override;
  std::optional<TBitmap> GetBitmap() override;

 private:
  // EmptyClipboard makes the opening window the owner; without one,
  // SetClipboardData fails. A hidden message-only window serves.
  void* owner_ = nullptr;
  bool open_ = false;
};
