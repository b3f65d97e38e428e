// A region on the clipboard: other programs read CF_DIB, CF_BITMAP or "PNG".
#include <gtest/gtest.h>

#include <vector>

#include "codecs/png/PngFastEncoder.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Clipboard.h"

namespace {

// 3x2 in distinct colours, odd width so the rows carry padding.
TBitmap Region(TPixelFormat format) {
  TBitmap bitmap(3, 2, format);
  const TColor colors[6] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                            RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 255, 255)};
  for (int i = 0; i < 6; ++i) bitmap.SetPixel(i % 3, i / 3, colors[i]);
  return bitmap;
}

// Puts `region` on the clipboard as the program does: opened, set, closed.
bool Copy(TWin32Clipboard& clipboard, const TBitmap& region) {
  if (!clipboard.Open()) return false;
  const bool taken = clipboard.SetBitmap(region);
  clipboard.Close();
  return taken;
}

TEST(Win32Clipboard, RegionReplacesTheContentsAsDibAndBitmap) {
  for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pf8bit}) {
    SCOPED_TRACE(int(format));
    const TBitmap region = Region(format);
    TWin32Clipboard clipboard;
    ASSERT_TRUE(Copy(clipboard, region));

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // The packed DIB: our header, colour table and rows exactly.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biBitCount, region.BitsPerPixel());
    EXPECT_EQ(header->biHeight, 2);
    const auto* rows = reinterpret_cast<const std::uint8_t*>(header + 1) +
                       header->biClrUsed * sizeof(RGBQUAD);
    EXPECT_EQ(std::vector<std::uint8_t>(rows, rows + region.ImageSize()),
              std::vector<std::uint8_t>(region.Bits(), region.Bits() + region.ImageSize()));
    GlobalUnlock(dib);
    CloseClipboard();

    const std::optional<TBitmap> pasted = clipboard.GetBitmap();
    ASSERT_TRUE(pasted.has_value());
    ASSERT_EQ(pasted->Width(), 3);
    ASSERT_EQ(pasted->Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(pasted->Pixel(x, y), region.Pixel(x, y)) << x << "," << y;
  }
}

// Browsers and office programs paste the registered "PNG": the fast PNG of
// the region beside the DIB, in every depth; a later region replaces both.
TEST(Win32Clipboard, RegionIsAlsoAPngFile) {
  const UINT png = RegisterClipboardFormatW(ClipboardPngFormatName);
  ASSERT_NE(png, 0u);
  for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf24bit, TPixelFormat::pf8bit}) {
    SCOPED_TRACE(int(format));
    const TBitmap region = Region(format);
    TWin32Clipboard clipboard;
    ASSERT_TRUE(Copy(clipboard, region));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    HGLOBAL data = GetClipboardData(png);
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
    const std::vector<std::uint8_t> expected = EncodePngFast(region, 1);
    ASSERT_GE(GlobalSize(data), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + expected.size()), expected);
    GlobalUnlock(data);
    CloseClipboard();
  }
}

TEST(Win32Clipboard, NothingIsSetWithoutOpening) {
  TWin32Clipboard clipboard;
  EXPECT_FALSE(clipboard.SetBitmap(Region(TPixelFormat::pf24bit)));
  ASSERT_TRUE(clipboard.Open());
  EXPECT_FALSE(clipboard.SetBitmap(TBitmap()));  // an empty bitmap is refused
  clipboard.Close();
}

}  // namespace

namespace {

TEST(Win32Clipboard, IndexedRegionWithoutColoursCarriesTheWholeTable) {
  // A colour count of 0 in the header promises the full table; a pasting
  // program reads that many entries before the rows.
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit}) {
    SCOPED_TRACE(int(format));
    TBitmap region(3, 2, format);
    region.SetPalette({});
    ASSERT_TRUE(region.Palette().empty());
    TWin32Clipboard clipboard;
    ASSERT_TRUE(Copy(clipboard, region));

    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    const std::size_t colours =
        header->biClrUsed != 0 ? header->biClrUsed : std::size_t(1) << header->biBitCount;
    EXPECT_GE(GlobalSize(dib), header->biSize + colours * sizeof(RGBQUAD) + region.ImageSize());
    GlobalUnlock(dib);
    CloseClipboard();
  }
}

}  // namespace
