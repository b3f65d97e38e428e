#include "platform/sim/SimScreen.h"

#include <algorithm>
#include <climits>

#include "gfx/Canvas.h"
#include "gfx/Palettes.h"

TSimScreen::TSimScreen() : previousFormat_(DeviceFormat()) {
  SetDisplayDepth(32);
  SetMonitors({Rect(0, 0, 1024, 768)});
}

TSimScreen::~TSimScreen() { SetDeviceFormat(previousFormat_); }

int TSimScreen::VirtualScreenWidth() const {
  return virtualSizeOverride_ ? virtualSizeOverride_->cx : bounds_.Width();
}

int TSimScreen::VirtualScreenHeight() const {
  return virtualSizeOverride_ ? virtualSizeOverride_->cy : bounds_.Height();
}

void TSimScreen::SetMonitors(std::vector<TRect> monitors) {
  monitors_ = std::move(monitors);
  bounds_ = TRect{};
  if (!monitors_.empty()) {
    bounds_ = Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const TRect& monitor : monitors_) {
      bounds_.Left = std::min(bounds_.Left, monitor.Left);
      bounds_.Top = std::min(bounds_.Top, monitor.Top);
      bounds_.Right = std::max(bounds_.Right, monitor.Right);
      bounds_.Bottom = std::max(bounds_.Bottom, monitor.Bottom);
    }
  }
  desktop_ = TBitmap(bounds_.Width(), bounds_.Height(), TPixelFormat::pf32bit);
}

void TSimScreen::SetDisplayDepth(int bitsPerPixel, std::vector<TRGBQuad> palette) {
  format_.BitsPerPixel = bitsPerPixel;
  format_.Palette = bitsPerPixel <= 8 && palette.empty() ? DefaultPaletteOf(bitsPerPixel) : std::move(palette);
  SetDeviceFormat(format_);
}

bool TSimScreen::OnMonitor(int x, int y) const {
  return std::any_of(monitors_.begin(), monitors_.end(), [&](const TRect& monitor) {
    return x >= monitor.Left && x < monitor.Right && y >= monitor.Top && y < monitor.Bottom;
  });
}

void TSimScreen::SetDesktopPixel(int x, int y, TColor color) {
  if (OnMonitor(x, y)) desktop_.SetPixel(x - bounds_.Left, y - bounds_.Top, color);
}

void TSimScreen::FillDesktop(const TRect& screenRect, TColor color) {
  for (const TRect& monitor : monitors_) {
    const int left = std::max(screenRect.Left, monitor.Left);
    const int top = std::max(screenRect.Top, monitor.Top);
    const int right = std::min(screenRect.Right, monitor.Right);
    const int bottom = std::min(screenRect.Bottom, monitor.Bottom);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) desktop_.SetPixel(x - bounds_.Left, y - bounds_.Top, color);
  }
}

void TSimScreen::DrawOnDesktop(const TBitmap& picture, int screenX, int screenY) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) SetDesktopPixel(screenX + x, screenY + y, picture.Pixel(x, y));
}

TColor TSimScreen::DesktopPixel(int x, int y) const {
  if (!OnMonitor(x, y)) return clBlack;
  return desktop_.Pixel(x - bounds_.Left, y - bounds_.Top);
}

bool TSimScreen::CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height,
                                int screenX, int screenY) {
  if (FailCapture) return false;
  ++captureCount_;
  // The desktop holds only monitor pixels (black elsewhere), so one clipped
  // block copy does it; the copy converts to the target's format, which for
  // a device bitmap is the display depth.
  target.Canvas().BitBlt(destX, destY, width, height, desktop_, screenX - bounds_.Left,
                         screenY - bounds_.Top);
  const bool insideBounds = screenX >= bounds_.Left && screenY >= bounds_.Top &&
                            screenX + width <= bounds_.Right && screenY + height <= bounds_.Bottom;
  if (insideBounds) return true;
  // Parts of the request outside the monitors' bounding box are black too.
  for (int y = std::max(0, -destY); y < height && destY + y < target.Height(); ++y) {
    const int sy = screenY + y;
    for (int x = std::max(0, -destX); x < width && destX + x < target.Width(); ++x) {
      const int sx = screenX + x;
      if (sx < bounds_.Left || sx >= bounds_.Right || sy < bounds_.Top || sy >= bounds_.Bottom)
        target.SetPixel(destX + x, destY + y, clBlack);
    }
  }
  return true;
}
