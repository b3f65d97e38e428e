#include "platform/win32/DibHeader.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

bool ReadGdiBitmap(HBITMAP source, TPixelFormat format, TBitmap& target) {
  BITMAP info{};
  if (!source || GetObjectW(source, sizeof info, &info) == 0) return false;
  TBitmap result(info.bmWidth, info.bmHeight, format);
  TDibHeader header = DibHeaderOf(result);
  if (result.BitsPerPixel() <= 8) header.bmiHeader.biClrUsed = 0;  // GDI fills the whole table
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  const int lines = GetDIBits(screen, source, 0, UINT(info.bmHeight), result.Bits(), header.Info(),
                              DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines != info.bmHeight) return false;
  if (result.BitsPerPixel() <= 8) {
    std::vector<TRGBQuad> palette(std::size_t(1) << result.BitsPerPixel());
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const RGBQUAD& entry = header.bmiColors[i];
      palette[i] = TRGBQuad{entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0};
    }
    result.SetPalette(std::move(palette));
  }
  target = std::move(result);
  return true;
}

namespace {

// A DIB section's bits held for a bitmap; the section dies with them.
class TSectionPixels : public IPixelMemory {
 public:
  TSectionPixels(HBITMAP section, void* bits)
      : section_(section), bits_(static_cast<std::uint8_t*>(bits)) {}
  ~TSectionPixels() override { DeleteObject(section_); }
  TSectionPixels(const TSectionPixels&) = delete;
  TSectionPixels& operator=(const TSectionPixels&) = delete;
  std::uint8_t* Data() override { return bits_; }

 private:
  HBITMAP section_;
  std::uint8_t* bits_;
};

}  // namespace

TGdiSection::TGdiSection(HDC reference, const TBitmap& bitmap) {
  const TDibHeader header = DibHeaderOf(bitmap);
  section_ = CreateDIBSection(reference, header.Info(), DIB_RGB_COLORS, &bits_, nullptr, 0);
  dc_ = CreateCompatibleDC(reference);
  if (section_ && dc_) previous_ = SelectObject(dc_, section_);
}

TGdiSection::~TGdiSection() {
  if (previous_) SelectObject(dc_, previous_);
  if (dc_) DeleteDC(dc_);
  if (section_) DeleteObject(section_);
}

std::unique_ptr<IPixelMemory> TGdiSection::TakePixels() {
  if (!Valid()) return nullptr;
  GdiFlush();
  SelectObject(dc_, previous_);  // a bitmap still selected into a DC cannot be deleted
  previous_ = nullptr;
  auto pixels = std::make_unique<TSectionPixels>(std::exchange(section_, nullptr),
                                                 std::exchange(bits_, nullptr));
  return pixels;
}
