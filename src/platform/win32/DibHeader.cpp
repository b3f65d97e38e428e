#include "platform/win32/DibHeader.h"

#include <algorithm>
#include <cstring>

TDibHeader DibHeaderOf(const TBitmap& bitmap) {
  TDibHeader header;
  std::memset(&header, 0, sizeof header);
  BITMAPINFOHEADER& info = header.bmiHeader;
  info.biSize = sizeof(BITMAPINFOHEADER);
  info.biWidth = bitmap.Width();
  info.biHeight = bitmap.Height();  // positive: bottom-up rows
  info.biPlanes = 1;
  info.biCompression = BI_RGB;
  const int bits = bitmap.BitsPerPixel();
  info.biBitCount = WORD(bits == 15 ? 16 : bits);
  if (bits == 16) {
    info.biCompression = BI_BITFIELDS;
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(header.bmiColors, masks, sizeof masks);
  } else if (bits <= 8) {
    const auto& palette = bitmap.Palette();
    const std::size_t count = std::min<std::size_t>(palette.size(), std::size_t(1) << bits);
    for (std::size_t i = 0; i < count; ++i) {
      header.bmiColors[i] = RGBQUAD{palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed, 0};
    }
    info.biClrUsed = DWORD(count);
  }
  return header;
}
