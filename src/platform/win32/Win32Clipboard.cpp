#include "platform/win32/Win32Clipboard.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "codecs/png/PngFastEncoder.h"
#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32.h"

namespace {

HWND OwnerWindow(void* owner) { return static_cast<HWND>(owner); }

// The packed DIB of CF_DIB: header, colour table or masks, rows.
HGLOBAL PackedDib(const TBitmap& bitmap) {
  const TDibHeader header = DibHeaderOf(bitmap);
  std::size_t tableBytes = 0;
  if (header.bmiHeader.biCompression == BI_BITFIELDS) {
    tableBytes = 3 * sizeof(DWORD);
  } else if (header.bmiHeader.biBitCount <= 8) {
    // A count of zero means the whole table (here all black): it must be there.
    const DWORD used = header.bmiHeader.biClrUsed;
    const std::size_t entries = used != 0 ? used : std::size_t(1) << header.bmiHeader.biBitCount;
    tableBytes = entries * sizeof(RGBQUAD);
  }
  const std::size_t total = sizeof(BITMAPINFOHEADER) + tableBytes + bitmap.ImageSize();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, total);
  if (!memory) return nullptr;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
  if (!bytes) {
    GlobalFree(memory);
    return nullptr;
  }
  BITMAPINFOHEADER info = header.bmiHeader;
  info.biSizeImage = DWORD(bitmap.ImageSize());
  std::memcpy(bytes, &info, sizeof info);
  std::memcpy(bytes + sizeof info, header.bmiColors, tableBytes);
  std::memcpy(bytes + sizeof info + tableBytes, bitmap.Bits(), bitmap.ImageSize());
  GlobalUnlock(memory);
  return memory;
}

HGLOBAL GlobalCopy(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return nullptr;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

// The picture as a PNG file beside the DIB. It is made on the user
// interface thread while the grab's files are written on the others: one
// thread of its own keeps it from taking their cores.
void PutPng(const TBitmap& bitmap) {
  const UINT format = RegisterClipboardFormatW(ClipboardPngFormatName);
  if (!format) return;
  std::vector<std::uint8_t> file;
  try {
    file = EncodePngFast(bitmap, 1);
  } catch (const std::exception&) {
    return;  // no memory for a second copy: the DIB is there to paste
  }
  HGLOBAL memory = GlobalCopy(file);
  if (memory && !SetClipboardData(format, memory)) GlobalFree(memory);
}

HBITMAP DeviceBitmap(const TBitmap& bitmap) {
  const TDibHeader header = DibHeaderOf(bitmap);
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  HBITMAP result = CreateDIBitmap(screen, &header.bmiHeader, CBM_INIT, bitmap.Bits(), header.Info(),
                                  DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return result;
}

HPALETTE PaletteOf(const TBitmap& bitmap) {
  const auto& colors = bitmap.Palette();
  if (colors.empty()) return nullptr;
  // LOGPALETTE with room for the largest table.
  struct {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[256];
  } palette{};
  palette.palVersion = 0x300;
  palette.palNumEntries = WORD(std::min<std::size_t>(colors.size(), 256));
  for (std::size_t i = 0; i < palette.palNumEntries; ++i) {
    palette.palPalEntry[i] =
        PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

TWin32Clipboard::TWin32Clipboard()
    : owner_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr)) {}

TWin32Clipboard::~TWin32Clipboard() {
  if (open_) Close();
  if (owner_) DestroyWindow(OwnerWindow(owner_));
}

bool TWin32Clipboard::Open() {
  if (open_) return true;
  open_ = OpenClipboard(OwnerWindow(owner_)) != FALSE;
  return open_;
}

void TWin32Clipboard::Close() {
  if (!open_) return;
  CloseClipboard();
  open_ = false;
}

bool TWin32Clipboard::SetBitmap(const TBitmap& bitmap) {
  if (!open_ || bitmap.Empty() || !EmptyClipboard()) return false;
  // Data the clipboard accepts belongs to it; what it refuses is ours to free.
  HGLOBAL dib = PackedDib(bitmap);
  if (!dib) return false;
  if (!SetClipboardData(CF_DIB, dib)) {
    GlobalFree(dib);
    return false;
  }
  PutPng(bitmap);
  // Windows and Wine make CF_BITMAP from CF_DIB for whoever asks for it; a
  // device-dependent bitmap of our own beside it would double the cost of
  // the hand-over (Wine copies each format to its server). Only a system
  // that makes none gets ours.
  if (!SystemMakesBitmaps() && open_) {
    if (HBITMAP device = DeviceBitmap(bitmap)) {
      if (!SetClipboardData(CF_BITMAP, device)) DeleteObject(device);
    }
  }
  if (HPALETTE palette = PaletteOf(bitmap)) {
    if (!SetClipboardData(CF_PALETTE, palette)) DeleteObject(palette);
  }
  return true;
}

bool TWin32Clipboard::SystemMakesBitmaps() {
  if (!systemMakesBitmaps_) {
    // Synthesised formats appear when the clipboard closes: close, look,
    // and take the clipboard up again. Should another program have taken
    // it meanwhile, its contents are left alone.
    CloseClipboard();
    systemMakesBitmaps_ = IsClipboardFormatAvailable(CF_BITMAP) != FALSE;
    open_ = OpenClipboard(OwnerWindow(owner_)) != FALSE;
    if (open_ && GetClipboardOwner() != OwnerWindow(owner_)) Close();
  }
  return *systemMakesBitmaps_;
}

std::optional<TBitmap> TWin32Clipboard::GetBitmap() {
  const bool wasOpen = open_;
  if (!Open()) return std::nullopt;
  std::optional<TBitmap> result;
  // CF_BITMAP is there whenever any bitmap format is: Windows converts.
  if (auto* device = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    TBitmap picture;
    try {
      if (ReadGdiBitmap(device, TPixelFormat::pf32bit, picture)) result = std::move(picture);
    } catch (...) {
      // Too large for memory: the clipboard must not stay locked for others.
      if (!wasOpen) Close();
      throw;
    }
  }
  if (!wasOpen) Close();
  return result;
}
