#pragma once
// IClipboard on Win32: a region goes on the clipboard as CF_DIB (and
// CF_PALETTE for 8 bits and fewer) and as the registered format "PNG", the
// one browsers and office programs paste (under Wine the X side then offers
// image/png); programs that ask for CF_BITMAP get the one the system makes
// from the DIB, or ours where the system makes none. So every common
// program can paste it.

#include <optional>

#include "platform/Clipboard.h"

// The registered name of the PNG file format.
constexpr wchar_t ClipboardPngFormatName[] = L"PNG";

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

  // Whether the system makes CF_BITMAP from CF_DIB, seen at the first
  // hand-over (it adds what it makes when the clipboard closes).
  bool SystemMakesBitmaps();
  std::optional<bool> systemMakesBitmaps_;
};
