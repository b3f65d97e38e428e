#include "platform/linux/XcbCapture.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Bytes of the strips one request asks for: large enough that requests cost
// little, small enough that copying one overlaps the server filling the next.
constexpr std::size_t kStripBytes = 1u << 20;
// Strips in flight: the server fills one while we copy the other.
constexpr int kStripBuffers = 2;

struct TStripPlan {
  std::size_t SourceStride = 0;  // bytes of one row in the server's image
  std::size_t RowBytes = 0;      // bytes of one row we keep
  int RowsPerStrip = 1;
  int StripCount = 0;
};

TStripPlan PlanStrips(const TXcbPixelLayout& layout, int width, int height) {
  TStripPlan plan;
  const std::size_t padBytes = std::size_t(layout.ScanlinePad) / 8;
  plan.RowBytes = std::size_t(width) * std::size_t(layout.BitsPerPixel) / 8;
  plan.SourceStride = (plan.RowBytes + padBytes - 1) / padBytes * padBytes;
  plan.RowsPerStrip = int(std::max<std::size_t>(1, kStripBytes / plan.SourceStride));
  plan.RowsPerStrip = std::min(plan.RowsPerStrip, height);
  plan.StripCount = (height + plan.RowsPerStrip - 1) / plan.RowsPerStrip;
  return plan;
}

// Rows of one strip, top-down as the server gives them, into the target's
// bottom-up rows. Depth-24 pixels keep their fourth byte zero, as our 32-bit
// pixels do.
void CopyStrip(const std::uint8_t* source, const TStripPlan& plan, int rows, TBitmap& target,
               int destX, int destY, bool clearFourthByte) {
  const std::size_t destOffset = std::size_t(destX) * std::size_t(target.BitsPerPixel()) / 8;
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* from = source + std::size_t(row) * plan.SourceStride;
    std::uint8_t* to = target.ScanLine(destY + row) + destOffset;
    if (clearFourthByte) {
      const std::size_t pixels = plan.RowBytes / 4;
      for (std::size_t i = 0; i < pixels; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, from + 4 * i, 4);
        pixel &= 0x00FFFFFFu;
        std::memcpy(to + 4 * i, &pixel, 4);
      }
    } else {
      std::memcpy(to, from, plan.RowBytes);
    }
  }
}

// A shared-memory segment attached to both sides, released on every path.
class TSharedSegment {
 public:
  TSharedSegment(xcb_connection_t* connection, std::size_t size) : connection_(connection) {
    id_ = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id_ < 0) return;
    void* address = shmat(id_, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
      shmctl(id_, IPC_RMID, nullptr);
      id_ = -1;
      return;
    }
    data_ = static_cast<std::uint8_t*>(address);
    segment_ = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, segment_, std::uint32_t(id_), 0));
    // Marked for removal now: it goes away with the last detach, also if we crash.
    shmctl(id_, IPC_RMID, nullptr);
    if (error) {
      std::free(error);
      shmdt(data_);
      data_ = nullptr;
      return;
    }
    attached_ = true;
  }
  ~TSharedSegment() {
    if (attached_) xcb_shm_detach(connection_, segment_);
    if (data_) shmdt(data_);
    if (attached_) xcb_flush(connection_);
  }
  TSharedSegment(const TSharedSegment&) = delete;
  TSharedSegment& operator=(const TSharedSegment&) = delete;

  bool Valid() const { return attached_; }
  xcb_shm_seg_t Segment() const { return segment_; }
  const std::uint8_t* Data() const { return data_; }

 private:
  xcb_connection_t* connection_;
  int id_ = -1;
  std::uint8_t* data_ = nullptr;
  xcb_shm_seg_t segment_ = 0;
  bool attached_ = false;
};

bool HasSharedMemory(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  return shm && shm->present;
}

struct TStripRequest {
  int Top = 0;
  int Rows = 0;
};

TStripRequest StripAt(const TStripPlan& plan, int index, int height) {
  const int top = index * plan.RowsPerStrip;
  return {top, std::min(plan.RowsPerStrip, height - top)};
}

bool CaptureShared(xcb_connection_t* connection, xcb_window_t root, const TStripPlan& plan,
                   TBitmap& target, int destX, int destY, int width, int height, int rootX,
                   int rootY, bool clearFourthByte) {
  const std::size_t bufferBytes = plan.SourceStride * std::size_t(plan.RowsPerStrip);
  TSharedSegment segment(connection, bufferBytes * kStripBuffers);
  if (!segment.Valid()) return false;
  xcb_shm_get_image_cookie_t cookies[kStripBuffers];
  auto request = [&](int index) {
    const TStripRequest strip = StripAt(plan, index, height);
    cookies[index % kStripBuffers] = xcb_shm_get_image(
        connection, root, std::int16_t(rootX), std::int16_t(rootY + strip.Top), std::uint16_t(width),
        std::uint16_t(strip.Rows), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment.Segment(),
        std::uint32_t(bufferBytes * std::size_t(index % kStripBuffers)));
  };
  const int inFlight = std::min(kStripBuffers, plan.StripCount);
  for (int index = 0; index < inFlight; ++index) request(index);
  bool ok = true;
  for (int index = 0; index < plan.StripCount; ++index) {
    xcb_shm_get_image_reply_t* reply =
        xcb_shm_get_image_reply(connection, cookies[index % kStripBuffers], nullptr);
    if (!reply) {
      ok = false;
    } else {
      std::free(reply);
      if (ok) {
        const TStripRequest strip = StripAt(plan, index, height);
        CopyStrip(segment.Data() + bufferBytes * std::size_t(index % kStripBuffers), plan,
                  strip.Rows, target, destX, destY + strip.Top, clearFourthByte);
      }
    }
    // The buffer is free again: the strip after the ones in flight goes into it.
    if (index + kStripBuffers < plan.StripCount) request(index + kStripBuffers);
  }
  return ok;
}

bool CapturePlain(xcb_connection_t* connection, xcb_window_t root, const TStripPlan& plan,
                  TBitmap& target, int destX, int destY, int width, int height, int rootX,
                  int rootY, bool clearFourthByte) {
  for (int index = 0; index < plan.StripCount; ++index) {
    const TStripRequest strip = StripAt(plan, index, height);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(rootX),
                      std::int16_t(rootY + strip.Top), std::uint16_t(width),
                      std::uint16_t(strip.Rows), ~0u),
        nullptr);
    if (!reply) return false;
    const std::size_t length = std::size_t(xcb_get_image_data_length(reply));
    if (length >= plan.SourceStride * std::size_t(strip.Rows)) {
      CopyStrip(xcb_get_image_data(reply), plan, strip.Rows, target, destX, destY + strip.Top,
                clearFourthByte);
    }
    std::free(reply);
  }
  return true;
}

}  // namespace

TXcbPixelLayout RootPixelLayout(const TXcbConnection& connection) {
  TXcbPixelLayout layout;
  if (!connection.Connected()) return layout;
  layout.Depth = connection.Screen()->root_depth;
  const xcb_setup_t* setup = xcb_get_setup(connection.Get());
  for (xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == layout.Depth) {
      layout.BitsPerPixel = formats.data->bits_per_pixel;
      layout.ScanlinePad = formats.data->scanline_pad;
    }
  }
  return layout;
}

bool CaptureRootPixels(const TXcbConnection& connection, TBitmap& target, int destX, int destY,
                       int width, int height, int rootX, int rootY) {
  if (width <= 0 || height <= 0) return true;
  const TXcbPixelLayout layout = RootPixelLayout(connection);
  if (layout.BitsPerPixel != target.BitsPerPixel() &&
      !(layout.BitsPerPixel == 16 && target.BitsPerPixel() == 15)) {
    return false;
  }
  const TStripPlan plan = PlanStrips(layout, width, height);
  const bool clearFourthByte = layout.BitsPerPixel == 32;
  xcb_connection_t* x = connection.Get();
  if (HasSharedMemory(x) && CaptureShared(x, connection.Root(), plan, target, destX, destY, width,
                                          height, rootX, rootY, clearFourthByte)) {
    return true;
  }
  return CapturePlain(x, connection.Root(), plan, target, destX, destY, width, height, rootX, rootY,
                      clearFourthByte);
}
