#include "platform/x11/XcbScreen.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>


namespace {

// Frees an XCB reply on every path.
template <typename T>
struct TReply {
  T* data = nullptr;
  explicit TReply(T* reply) : data(reply) {}
  ~TReply() { std::free(data); }
  TReply(const TReply&) = delete;
  TReply& operator=(const TReply&) = delete;
  T* operator->() const { return data; }
  explicit operator bool() const { return data != nullptr; }
};

bool AtLeast(const TRandrVersion& version, std::uint32_t major, std::uint32_t minor) {
  return version.Major > major || (version.Major == major && version.Minor >= minor);
}

std::vector<TRect> ActiveMonitors(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<TRect> rects;
  TReply<xcb_randr_get_monitors_reply_t> monitors(
      xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
  if (!monitors) return rects;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.data); it.rem > 0;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& info = *it.data;
    if (info.width == 0 || info.height == 0) continue;
    rects.push_back(TRect{info.x, info.y, info.x + info.width, info.y + info.height});
  }
  return rects;
}

std::vector<TRect> EnabledCrtcs(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<TRect> rects;
  TReply<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(
          connection, xcb_randr_get_screen_resources_current(connection, root), nullptr));
  if (!resources) return rects;
  const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.data);
  const int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.data);
  for (int i = 0; i < count; ++i) {
    TReply<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
        connection, xcb_randr_get_crtc_info(connection, crtcs[i], resources->config_timestamp),
        nullptr));
    if (!crtc || crtc->mode == XCB_NONE || crtc->width == 0 || crtc->height == 0) continue;
    rects.push_back(TRect{crtc->x, crtc->y, crtc->x + crtc->width, crtc->y + crtc->height});
  }
  return rects;
}

}  // namespace

TRandrVersion TXcbScreen::RandrVersion() const {
  if (randrVersion_) return *randrVersion_;
  TRandrVersion known;
  xcb_connection_t* connection = x_.Get();
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (randr && randr->present) {
    TReply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    if (version) known = {version->major_version, version->minor_version};
  }
  randrVersion_ = known;
  return known;
}

std::vector<TRect> TXcbScreen::MonitorRects() const {
  std::vector<TRect> rects;
  if (!x_.Connected()) return rects;
  xcb_connection_t* connection = x_.Get();
  const TRandrVersion version = RandrVersion();
  if (AtLeast(version, 1, 5)) rects = ActiveMonitors(connection, x_.Root());
  if (rects.empty() && AtLeast(version, 1, 3)) rects = EnabledCrtcs(connection, x_.Root());
  if (rects.empty()) {
    rects.push_back(TRect{0, 0, x_.Screen()->width_in_pixels, x_.Screen()->height_in_pixels});
  }
  return rects;
}

TRect TXcbScreen::BoundingRect() const {
  const std::vector<TRect> monitors = MonitorRects();
  if (monitors.empty()) return TRect{};
  TRect bounds = monitors.front();
  for (const TRect& monitor : monitors) {
    bounds.Left = std::min(bounds.Left, monitor.Left);
    bounds.Top = std::min(bounds.Top, monitor.Top);
    bounds.Right = std::max(bounds.Right, monitor.Right);
    bounds.Bottom = std::max(bounds.Bottom, monitor.Bottom);
  }
  return bounds;
}

void TXcbScreen::PrepareCapture() {
  const TRect bounds = BoundingRect();
  capture_.Prepare(bounds.Width(), bounds.Height());
}

int TXcbScreen::VirtualScreenWidth() const { return BoundingRect().Width(); }
int TXcbScreen::VirtualScreenHeight() const { return BoundingRect().Height(); }

TDeviceFormat TXcbScreen::DisplayFormat() const {
  TDeviceFormat format;
  format.BitsPerPixel = BitsPerPixelOf(capture_.Layout().SnapshotFormat());
  return format;
}

std::string TXcbScreen::CaptureProblem() const {
  const TXcbPixelLayout& layout = capture_.Layout();
  if (layout.Path != TXcbPixelPath::Unreadable) return {};
  return "the X server's pixels at depth " + std::to_string(layout.Depth) +
         " cannot be read: " + layout.Problem;
}

bool TXcbScreen::CopyScreenRect(TBitmap& target, int destX, int destY, int width, int height,
                                int screenX, int screenY) {
  if (target.Empty() || width <= 0 || height <= 0) return true;
  if (!x_.Connected()) return false;
  // The destination clipped to the target, and the screen pixels it shows.
  const int left = std::max(destX, 0);
  const int top = std::max(destY, 0);
  const int right = std::min(destX + width, target.Width());
  const int bottom = std::min(destY + height, target.Height());
  if (left >= right || top >= bottom) return true;
  const int sourceLeft = screenX + left - destX;
  const int sourceTop = screenY + top - destY;
  // The part of those that the root window holds.
  const int rootWidth = x_.Screen()->width_in_pixels;
  const int rootHeight = x_.Screen()->height_in_pixels;
  const int insideLeft = std::max(sourceLeft, 0);
  const int insideTop = std::max(sourceTop, 0);
  const int insideRight = std::min(sourceLeft + right - left, rootWidth);
  const int insideBottom = std::min(sourceTop + bottom - top, rootHeight);
  const bool whollyInside = insideLeft == sourceLeft && insideTop == sourceTop &&
                            insideRight == sourceLeft + right - left &&
                            insideBottom == sourceTop + bottom - top;
  if (!whollyInside) {
    const std::size_t pixelBytes = std::size_t((target.BitsPerPixel() + 7) / 8);  // 15: words
    const std::size_t offset = std::size_t(left) * pixelBytes;
    const std::size_t bytes = std::size_t(right - left) * pixelBytes;
    for (int y = top; y < bottom; ++y) std::memset(target.ScanLine(y) + offset, 0, bytes);
  }
  if (insideLeft >= insideRight || insideTop >= insideBottom) return true;
  return capture_.Copy(target, left + insideLeft - sourceLeft, top + insideTop - sourceTop,
                           insideRight - insideLeft, insideBottom - insideTop, insideLeft,
                           insideTop);
}
