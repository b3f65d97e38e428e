// The popup menu's own drawing at 96, 144 and 192 dpi, painted into memory
// and read back: the shortcut column stands a gap right of the longest
// caption, a caption a gap right of its picture, and the check mark grows
// with the density.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "gfx/Canvas.h"
#include "platform/win32/DibHeader.h"
#include "platform/win32/Win32MenuItems.h"

namespace {

// The columns that hold ink (anything but the menu's background) between
// rows `top` and `bottom` of a menu item painted at `dpi`.
struct TInk {
  std::optional<int> First;
  std::optional<int> Last;
  void Add(int x) {
    First = std::min(First.value_or(x), x);
    Last = std::max(Last.value_or(x), x);
  }
};

class TPaintedItem {
 public:
  TPaintedItem(const TWin32MenuMetrics& metrics, const TMenuColumns& columns,
               const TMenuItemLook& item, UINT state)
      : layout_(MenuItemLayout(metrics, columns, item)),
        bitmap_(layout_.Width, layout_.Height, TPixelFormat::pf32bit) {
    const TDibHeader header = DibHeaderOf(bitmap_);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, header.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, section);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemState = state;
    draw.hDC = dc;
    draw.rcItem = RECT{0, 0, layout_.Width, layout_.Height};
    DrawMenuItem(draw, metrics, columns, item);
    GdiFlush();
    std::memcpy(bitmap_.Bits(), bits, bitmap_.ImageSize());
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(section);
  }
  const TMenuItemLayout& Layout() const { return layout_; }
  TInk Ink(int left, int right, std::optional<TColor> except = std::nullopt) const {
    const COLORREF background = GetSysColor(COLOR_MENU);
    TInk ink;
    for (int x = std::max(left, 0); x < std::min(right, bitmap_.Width()); ++x)
      for (int y = 0; y < bitmap_.Height(); ++y) {
        const TColor color = bitmap_.Pixel(x, y);
        if (color != background && color != except) ink.Add(x);
      }
    return ink;
  }
  TInk Colour(TColor wanted) const {
    TInk ink;
    for (int x = 0; x < bitmap_.Width(); ++x)
      for (int y = 0; y < bitmap_.Height(); ++y)
        if (bitmap_.Pixel(x, y) == wanted) ink.Add(x);
    return ink;
  }

 private:
  TMenuItemLayout layout_;
  TBitmap bitmap_;
};

TEST(Win32MenuItems, ShortcutsCaptionsPicturesAndMarksKeepApartAtEveryDensity) {
  constexpr TColor kPictureColour = RGB(255, 0, 0);
  std::optional<int> markAt96;
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    const TWin32MenuMetrics metrics(dpi);
    // The magnifier's menu: a long caption with a one-letter shortcut below
    // short captions with theirs; and an item with a picture.
    TMenuItemLook crossHair{L"Show cross&hair", L"X"};
    const TMenuItemLook one{L"  1x", L"1"};
    TBitmap red(16, 16, TPixelFormat::pf32bit);
    red.Canvas().Brush.Color = kPictureColour;
    red.Canvas().FillRect(Rect(0, 0, 16, 16));
    const TDibHeader header = DibHeaderOf(red);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, header.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, red.Bits(), red.ImageSize());
    const TMenuItemLook folder{L"&Picture file path", L"", picture, 16, 16};
    const TMenuColumns columns = MenuColumnsOf(metrics, {&crossHair, &one, &folder});

    const TPaintedItem full(metrics, columns, crossHair, ODS_CHECKED);
    TMenuItemLook captionOnly = crossHair;
    captionOnly.ShortCut.clear();
    const TPaintedItem caption(metrics, columns, captionOnly, ODS_CHECKED);
    const TMenuItemLayout& layout = full.Layout();
    const TInk captionInk = caption.Ink(layout.CaptionLeft, layout.Width);
    const TInk shortCutInk = full.Ink(captionInk.Last.value_or(0) + 1, layout.Width);
    ASSERT_TRUE(captionInk.Last && shortCutInk.First);
    EXPECT_GE(*shortCutInk.First - *captionInk.Last, metrics.ShortCutGap());
    EXPECT_LE(*shortCutInk.Last, layout.Width - metrics.Gap());

    // The check mark, left of the captions, as large as the density makes it.
    const TInk mark = full.Ink(0, layout.CaptionLeft);
    ASSERT_TRUE(mark.First);
    EXPECT_LT(*mark.Last, layout.CaptionLeft);
    const int markWidth = *mark.Last - *mark.First + 1;
    if (!markAt96) markAt96 = markWidth;
    EXPECT_GE(markWidth * 96, *markAt96 * int(dpi) * 8 / 10) << "the mark stays small";

    const TPaintedItem withPicture(metrics, columns, folder, 0);
    const TInk pictureInk = withPicture.Colour(kPictureColour);
    const TInk textInk = withPicture.Ink(*pictureInk.Last + 1, layout.Width, kPictureColour);
    ASSERT_TRUE(pictureInk.Last && textInk.First);
    EXPECT_GE(*textInk.First - *pictureInk.Last, metrics.Gap());
    EXPECT_GE(withPicture.Layout().Height, 16 + 2 * metrics.Padding());
    DeleteObject(picture);
  }
}

TEST(Win32MenuItems, AcceleratorIsTheLetterAfterALoneAmpersand) {
  EXPECT_EQ(AcceleratorOf(L"&Help"), L'H');
  EXPECT_EQ(AcceleratorOf(L"Save se&ttings"), L'T');
  EXPECT_EQ(AcceleratorOf(L"Tom && Jerry &jam"), L'J');
  EXPECT_EQ(AcceleratorOf(L"R&&D"), 0);
  EXPECT_EQ(AcceleratorOf(L"Beep&"), 0);
}

}  // namespace
