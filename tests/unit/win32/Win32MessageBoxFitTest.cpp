// The size a message box's text control is grown to, measured with DrawText
// and a real font on a memory device context (no display needed): a control
// a pixel too narrow for its widest line gets room for it on as many lines,
// one too low for its lines gets their height, one that fits keeps its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32/Win32MessageBoxFit.h"

namespace {

constexpr UINT kStaticFlags = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;

TEST(Win32MessageBoxFit, TheTextGetsTheRoomItsOwnDrawingTakes) {
  const std::wstring text =
      L"C:\\framlet-faults\\0001.gif\rcould not be saved.\rA file or folder of that name already "
      L"exists.";
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const auto needed = [&](int width) {
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &rect, kStaticFlags | DT_CALCRECT);
    return SIZE{rect.right, rect.bottom};
  };
  const SIZE natural = needed(1000);  // three lines, the last the widest
  ASSERT_GT(natural.cy, 0);
  struct Case {
    const char* Name;
    int Width;
    int Height;
  };
  for (const Case c :
       {Case{"fits", natural.cx, natural.cy},
        Case{"a pixel too narrow", natural.cx - 1, natural.cy},
        Case{"too low", natural.cx, natural.cy - 3}, Case{"wide and low", 1000, natural.cy / 2}}) {
    SCOPED_TRACE(c.Name);
    const SIZE fitted = FittedTextSize(c.Width, c.Height, 1000, 3, needed);
    const SIZE drawn = needed(fitted.cx);
    EXPECT_LE(drawn.cx, fitted.cx);
    EXPECT_LE(drawn.cy, fitted.cy);
    EXPECT_GE(fitted.cx, c.Width);
    EXPECT_GE(fitted.cy, c.Height);
    // As many lines as at the widest: no wider nor higher than that needs.
    EXPECT_EQ(drawn.cy, natural.cy);
    EXPECT_LE(fitted.cx, std::max(c.Width, int(natural.cx) + 3));
  }
  // Never past the limit, however many lines that leaves.
  const SIZE limited = FittedTextSize(50, natural.cy, 80, 3, needed);
  EXPECT_LE(limited.cx, 80);
  EXPECT_EQ(limited.cy, needed(80).cy);
  EXPECT_EQ(needed(limited.cx).cy, limited.cy);
  SelectObject(dc, previous);
  DeleteDC(dc);
}

}  // namespace
