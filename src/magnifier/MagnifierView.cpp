// The magnifier's view: geometry for the magnification, the zoom picture
// with its crosshair, the read-outs, and the copy to the clipboard.

#include <string>

#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"
#include "magnifier/ZoomView.h"
#include "ui/ClipboardPut.h"

void TFormMagnifier::ApplyMagnification() {
  const int m = run_.AppSettings.MagnifierSettings.Magnification;
  ZoomGeometry = ComputeZoomGeometry(m);
  Image->SetBounds(-ZoomGeometry.ZoomOffset, -ZoomGeometry.ZoomOffset, ZoomBitmapSize,
                   ZoomBitmapSize);
  SetCaption(" " + run_.AppPaths.ExeBaseName + " (" + std::to_string(m) + "x)");
  PopupMenuMagnification[std::size_t(m - 1)]->SetChecked(true);
  RenderMagnifier(run_.AppSettings.MagnifierSettings.ShowCrossHair);
}

void TFormMagnifier::RenderMagnifier(bool drawCrossHair) {
  try {
    const TPoint mouse = run_.Platform.Mouse.CursorPos();
    const TVirtualScreenRect& desktop = run_.VirtualScreenRect;
    if (mouse.X < desktop.Left || mouse.X > desktop.Right() || mouse.Y < desktop.Top ||
        mouse.Y > desktop.Bottom())
      return;
    const int sx = mouse.X - desktop.Left;
    const int sy = mouse.Y - desktop.Top;
    const TBitmap& snapshot = host_.DesktopSnapshot();

    TLabelInput input;
    input.ScreenX = mouse.X;
    input.ScreenY = mouse.Y;
    input.DesktopX = sx;
    input.DesktopY = sy;
    input.Selecting = host_.Selecting();
    input.PressScreenX = host_.PressScreenX();
    input.PressScreenY = host_.PressScreenY();
    if (Labels.OnRender(input, snapshot)) ShowLabelTexts();

    RenderZoomView(Image->Picture(), snapshot, ZoomGeometry, sx, sy, drawCrossHair);
    Image->Repaint();
  } catch (...) {
    // The view keeps its last picture.
  }
}

void TFormMagnifier::ShowLabelTexts() {
  const TMagnifierLabelTexts& texts = Labels.Texts();
  const bool colour = texts.ColourShown;
  for (TLabel* label : {LabelRed, LabelGreen, LabelBlue}) label->SetVisible(colour);
  for (TLabel* label : {LabelDeltaX, LabelDeltaY}) label->SetVisible(!colour);
  // SetCaption does nothing for an unchanged text.
  LabelDeltaX->SetCaption(texts.DeltaX);
  LabelDeltaY->SetCaption(texts.DeltaY);
  LabelRed->SetCaption(texts.Red);
  LabelGreen->SetCaption(texts.Green);
  LabelBlue->SetCaption(texts.Blue);
  LabelX->SetCaption(texts.X);
  LabelY->SetCaption(texts.Y);
}

void TFormMagnifier::CopyMagnifierImage() {
  if (!ViewCopyBitmap) ViewCopyBitmap = std::make_unique<TBitmap>(ViewportSize, ViewportSize);
  RenderMagnifier(false);
  CopyViewport(*ViewCopyBitmap, Image->Picture(), ZoomGeometry);
  PutBitmapOnClipboard(run_.Platform.Clipboard, run_.Platform.Clock, *ViewCopyBitmap);
}
