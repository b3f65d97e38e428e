#include "surface/CursorOverlay.h"

#include "gfx/Canvas.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "surface/SelectionGeometry.h"

namespace {
constexpr std::uint32_t CursorShowing = 1;
}

void TCursorOverlay::Prepare(const TBitmap& snapshot, ICursorSource& cursors, const IScreen& screen,
                             int left, int top, int startCursorX, int startCursorY) {
  TCursorInfo info;
  info.cbSize = 20;
  CursorInfoOk = cursors.QueryCursorInfo(info);
  // Any other flag combination counts as a hidden cursor.
  if (CursorInfoOk && info.flags == CursorShowing) {
    TCursorImage image;
    IconInfoOk = cursors.CopyCursorImage(info.hCursor, image);
    if (IconInfoOk) {
      // The hot spot lands on the pixel where the mouse was.
      CursorX = info.ptScreenPos.X - left - image.xHotspot;
      CursorY = info.ptScreenPos.Y - top - image.yHotspot;
      // The standard icon size, not the cursor's own.
      CursorWidth = screen.IconWidth();
      CursorHeight = screen.IconHeight();
      CaptureBackground(snapshot);
      DrawCursorImage(CursorPicture, 0, 0, image);
    }
  }
  if (CursorInfoOk && IconInfoOk) return;

  CursorX = startCursorX;
  CursorY = startCursorY;
  const TPoint size = FallbackArrowSize();
  CursorWidth = size.X;
  CursorHeight = size.Y;
  CaptureBackground(snapshot);
  TCanvas& canvas = CursorPicture.Canvas();
  canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid, TPenMode::pmCopy};
  canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
  canvas.Polygon(FallbackArrow());
}

void TCursorOverlay::CaptureBackground(const TBitmap& snapshot) {
  CursorBackground.SetSize(CursorWidth, CursorHeight);
  CursorPicture.SetSize(CursorWidth, CursorHeight);
  CursorBackground.Canvas().BitBlt(0, 0, CursorWidth, CursorHeight, snapshot, CursorX, CursorY);
  CursorPicture.Canvas().BitBlt(0, 0, CursorWidth, CursorHeight, CursorBackground, 0, 0);
}

void TCursorOverlay::Draw(TBitmap& snapshot) const {
  snapshot.Canvas().BitBlt(CursorX, CursorY, CursorWidth, CursorHeight, CursorPicture, 0, 0);
}

void TCursorOverlay::Restore(TBitmap& snapshot) const {
  snapshot.Canvas().BitBlt(CursorX, CursorY, CursorWidth, CursorHeight, CursorBackground, 0, 0);
}
