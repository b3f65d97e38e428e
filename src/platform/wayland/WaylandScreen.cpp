#include "platform/wayland/WaylandScreen.h"

#include <algorithm>
#include <cstring>

namespace {

// Memory of a bitmap handed to another: the snapshot's pixels.
class TBitmapPixels : public IPixelMemory {
 public:
  explicit TBitmapPixels(TBitmap bitmap) : bitmap_(std::move(bitmap)) {}
  std::uint8_t* Data() override { return bitmap_.Bits(); }

 private:
  TBitmap bitmap_;
};

}  // namespace

TWaylandScreen::TWaylandScreen(const TWaylandConnection& connection,
                               std::chrono::milliseconds captureTimeout, std::string forcedPath)
    : connection_(connection), capture_(connection, captureTimeout, std::move(forcedPath)) {}

std::vector<TRect> TWaylandScreen::MonitorRects() const {
  return DesktopRects(connection_.Outputs());
}

int TWaylandScreen::VirtualScreenWidth() const { return capture_.Bounds().Width(); }
int TWaylandScreen::VirtualScreenHeight() const { return capture_.Bounds().Height(); }

bool TWaylandScreen::CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height,
                                    int screenX, int screenY) {
  if (target.Empty() || width <= 0 || height <= 0) return true;
  // The destination clipped to the target.
  const int left = std::max(destX, 0);
  const int top = std::max(destY, 0);
  const int right = std::min(destX + width, target.Width());
  const int bottom = std::min(destY + height, target.Height());
  if (left >= right || top >= bottom) return true;
  const std::size_t bytesPerPixel = std::size_t(target.BitsPerPixel()) / 8;
  auto blacken = [&] {
    for (int y = top; y < bottom; ++y) {
      std::memset(target.ScanLine(y) + std::size_t(left) * bytesPerPixel, 0,
                  std::size_t(right - left) * bytesPerPixel);
    }
  };
  if (target.BitsPerPixel() != 32) return false;
  std::string error;
  bool captured = capture_.Finish(error);  // starts one if none was
  if (captured && !capture_.Snapshot()) {
    capture_.Start();  // the snapshot was handed over: this copy needs a new one
    captured = capture_.Finish(error);
  }
  if (!captured) {
    blacken();
    return false;
  }
  const TRect bounds = capture_.Bounds();
  TBitmap& snapshot = *capture_.Snapshot();
  // The whole snapshot into a target of its size: its memory changes hands.
  if (left == 0 && top == 0 && destX == 0 && destY == 0 && right == target.Width() &&
      bottom == target.Height() && target.Width() == snapshot.Width() &&
      target.Height() == snapshot.Height() && width == snapshot.Width() &&
      height == snapshot.Height() && target.RowStride() == snapshot.RowStride() &&
      screenX == bounds.Left && screenY == bounds.Top &&
      target.ImageSize() == snapshot.ImageSize()) {
    target.AdoptPixels(std::make_unique<TBitmapPixels>(std::move(*capture_.TakeSnapshot())));
    return true;
  }
  // The screen pixels the clipped destination shows, and the part of them
  // the snapshot holds; the rest is black.
  const int sourceLeft = screenX + left - destX - bounds.Left;
  const int sourceTop = screenY + top - destY - bounds.Top;
  const int insideLeft = std::max(sourceLeft, 0);
  const int insideTop = std::max(sourceTop, 0);
  const int insideRight = std::min(sourceLeft + right - left, snapshot.Width());
  const int insideBottom = std::min(sourceTop + bottom - top, snapshot.Height());
  if (insideLeft != sourceLeft || insideTop != sourceTop ||
      insideRight != sourceLeft + right - left || insideBottom != sourceTop + bottom - top) {
    blacken();
  }
  if (insideLeft >= insideRight || insideTop >= insideBottom) return true;
  const std::size_t bytes = std::size_t(insideRight - insideLeft) * 4;
  const int toLeft = left + insideLeft - sourceLeft;
  for (int y = insideTop; y < insideBottom; ++y) {
    std::memcpy(target.ScanLine(top + y - sourceTop) + std::size_t(toLeft) * 4,
                snapshot.ScanLine(y) + std::size_t(insideLeft) * 4, bytes);
  }
  return true;
}
