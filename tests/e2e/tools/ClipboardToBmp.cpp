// Writes the bitmap on the clipboard as a BMP file, for the end-to-end
// scenarios to decode with a real decoder. Exit code 0 when written, 2 when
// the clipboard holds no bitmap, 1 on any other failure.
// Usage: ClipboardToBmp.exe OUTPUT.bmp
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: ClipboardToBmp OUTPUT.bmp\n", stderr);
    return 1;
  }
  // Another program may hold the clipboard for a moment.
  bool open = false;
  for (int attempt = 0; attempt < 50 && !open; ++attempt) {
    open = OpenClipboard(nullptr) != FALSE;
    if (!open) Sleep(20);
  }
  if (!open) return 1;
  int status = 2;
  if (HGLOBAL dib = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    const SIZE_T size = GlobalSize(dib);
    if (header && size >= sizeof(BITMAPINFOHEADER)) {
      DWORD table = header->biClrUsed;
      if (table == 0 && header->biBitCount <= 8) table = 1u << header->biBitCount;
      DWORD tableBytes = table * sizeof(RGBQUAD);
      if (header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER)) tableBytes = 12;
      BITMAPFILEHEADER file{};
      file.bfType = 0x4D42;  // "BM"
      file.bfSize = DWORD(sizeof file + size);
      file.bfOffBits = DWORD(sizeof file + header->biSize + tableBytes);
      status = 1;
      if (FILE* out = _wfopen(argv[1], L"wb")) {
        const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                             std::fwrite(header, 1, size, out) == size;
        status = std::fclose(out) == 0 && written ? 0 : 1;
      }
    }
    GlobalUnlock(dib);
  }
  CloseClipboard();
  return status;
}
