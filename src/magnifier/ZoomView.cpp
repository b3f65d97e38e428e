#include "magnifier/ZoomView.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

void RenderZoomView(TBitmap& zoom, const TBitmap& snapshot, const TZoomGeometry& g, int sx, int sy,
                    bool drawCrossHair) {
  TCanvas& canvas = zoom.Canvas();
  const int left = sx - g.HalfSpan;
  const int top = sy - g.HalfSpan;
  canvas.CopyRect(Rect(0, 0, g.ZoomSpan, g.ZoomSpan), snapshot,
                  Rect(left, top, left + g.SourceSpan, top + g.SourceSpan));

  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  for (const TRect& rect : BlackOutRects(g, sx, sy, snapshot.Width(), snapshot.Height()))
    canvas.FillRect(rect);

  if (drawCrossHair) {
    canvas.Pen.Mode = TPenMode::pmNot;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    for (const TStroke& stroke : CrossHairStrokes(g)) {
      canvas.MoveTo(stroke.FromX, stroke.FromY);
      canvas.LineTo(stroke.ToX, stroke.ToY);
    }
  }
}

void CopyViewport(TBitmap& view, TBitmap& zoom, const TZoomGeometry& g) {
  if (view.Width() != ViewportSize || view.Height() != ViewportSize)
    view.SetSize(ViewportSize, ViewportSize);
  view.Canvas().BitBlt(0, 0, ViewportSize, ViewportSize, zoom, g.ZoomOffset, g.ZoomOffset);
}
