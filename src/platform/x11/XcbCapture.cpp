#include "platform/x11/XcbCapture.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/linux/PageFaults.h"

namespace {

// Bytes of each shared strip buffer: small enough that a strip the server
// has just written is still in the caches when we copy it, large enough that
// the requests cost little. A row of the widest root X allows fits.
constexpr std::size_t kStripBytes = std::size_t(256) << 10;
static_assert(kStripBytes >= std::size_t(32767) * 4);
// Strips in flight: the server fills the next ones while we copy one.
constexpr int kStripBuffers = 4;

struct TStripPlan {
  std::size_t SourceStride = 0;  // bytes of one row in the server's image
  std::size_t RowBytes = 0;      // bytes of one row's pixels in the server's image
  int Width = 0;
  int RowsPerStrip = 1;
  int StripCount = 0;
};

TStripPlan PlanStrips(const TXcbPixelLayout& layout, int width, int height) {
  TStripPlan plan;
  const std::size_t padBytes = std::size_t(layout.ScanlinePad) / 8;
  plan.Width = width;
  plan.RowBytes = std::size_t(width) * std::size_t(layout.BitsPerPixel) / 8;
  plan.SourceStride = (plan.RowBytes + padBytes - 1) / padBytes * padBytes;
  plan.RowsPerStrip = int(std::max<std::size_t>(1, kStripBytes / plan.SourceStride));
  plan.RowsPerStrip = std::min(plan.RowsPerStrip, height);
  plan.StripCount = (height + plan.RowsPerStrip - 1) / plan.RowsPerStrip;
  return plan;
}

// One row of 32-bit pixels with their fourth byte cleared (the server leaves
// it undefined at depth 24; ours is zero), sixteen bytes a move. The stores
// bypass the caches: the snapshot is far larger than they are, and the
// strips the server writes next stay in them.
void CopyClearingFourthByte(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) {
  auto copyPixel = [&](std::size_t i) {
    std::uint32_t pixel;
    std::memcpy(&pixel, from + 4 * i, 4);
    pixel &= 0x00FFFFFFu;
    std::memcpy(to + 4 * i, &pixel, 4);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i < pixels && reinterpret_cast<std::uintptr_t>(to + 4 * i) % 16 != 0; ++i) copyPixel(i);
  const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 8 <= pixels; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i + 16));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i), _mm_and_si128(a, mask));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i + 16), _mm_and_si128(b, mask));
  }
#endif
  for (; i < pixels; ++i) copyPixel(i);
}

// Makes the stores that bypassed the caches visible before the pixels are used.
void FinishCopies() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// How the server's rows become the snapshot's: copied, with their fourth
// byte cleared, or converted.
struct TRowWriter {
  TXcbPixelPath Path = TXcbPixelPath::Copy32;
  const TXcbPixelConverter* Converter = nullptr;  // ByMasks, ByColormap

  void Write(const std::uint8_t* from, std::uint8_t* to, const TStripPlan& plan) const {
    switch (Path) {
      case TXcbPixelPath::Copy32:
        CopyClearingFourthByte(from, to, plan.RowBytes / 4);
        break;
      case TXcbPixelPath::Copy16:
        std::memcpy(to, from, plan.RowBytes);
        break;
      default:
        Converter->ConvertRow(from, to, std::size_t(plan.Width));
        break;
    }
  }
};

// Rows of one strip, top-down as the server gives them, into the target's
// bottom-up rows.
void CopyStrip(const std::uint8_t* source, const TStripPlan& plan, int rows, TBitmap& target,
               int destX, int destY, const TRowWriter& writer) {
  // 15-bit pixels take 16-bit words.
  const std::size_t destOffset = std::size_t(destX) * std::size_t((target.BitsPerPixel() + 7) / 8);
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* from = source + std::size_t(row) * plan.SourceStride;
    std::uint8_t* to = target.ScanLine(destY + row) + destOffset;
    writer.Write(from, to, plan);
  }
}

// The reply to a strip request. The server answers within microseconds
// while it works through the strips in flight, so the wait polls for a
// while before it sleeps: waking a sleeping thread (a virtual processor,
// in a virtual machine) for each of a capture's dozens of strips costs
// more than the copies.
xcb_shm_get_image_reply_t* AwaitStrip(xcb_connection_t* connection,
                                      xcb_shm_get_image_cookie_t cookie) {
  constexpr auto kPollFor = std::chrono::milliseconds(2);
  const auto giveUp = std::chrono::steady_clock::now() + kPollFor;
  do {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection, cookie.sequence, &reply, &error) != 0) {
      std::free(error);
      return static_cast<xcb_shm_get_image_reply_t*>(reply);
    }
  } while (!xcb_connection_has_error(connection) && std::chrono::steady_clock::now() < giveUp);
  return xcb_shm_get_image_reply(connection, cookie, nullptr);
}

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

bool CapturePlain(xcb_connection_t* connection, xcb_window_t root, const TStripPlan& plan,
                  TBitmap& target, int destX, int destY, int width, int height, int rootX,
                  int rootY, const TRowWriter& writer) {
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
                writer);
    }
    std::free(reply);
  }
  FinishCopies();
  return true;
}

// Memory of a bitmap handed to another: the prepared snapshot's pixels.
class TBitmapPixels : public IPixelMemory {
 public:
  explicit TBitmapPixels(TBitmap bitmap) : bitmap_(std::move(bitmap)) {}
  std::uint8_t* Data() override { return bitmap_.Bits(); }

 private:
  TBitmap bitmap_;
};

}  // namespace

// The strip buffers, shared with the server and attached on both sides,
// released on every path.
class TXcbCapture::TSharedSegment {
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
    FaultIn(data_, size);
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

  // The strips of one capture, each requested as soon as a buffer is free.
  bool Capture(xcb_window_t root, const TStripPlan& plan, TBitmap& target, int destX, int destY,
               int width, int height, int rootX, int rootY, const TRowWriter& writer) {
    xcb_shm_get_image_cookie_t cookies[kStripBuffers];
    auto request = [&](int index) {
      const TStripRequest strip = StripAt(plan, index, height);
      cookies[index % kStripBuffers] = xcb_shm_get_image(
          connection_, root, std::int16_t(rootX), std::int16_t(rootY + strip.Top),
          std::uint16_t(width), std::uint16_t(strip.Rows), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
          segment_, std::uint32_t(kStripBytes * std::size_t(index % kStripBuffers)));
    };
    const int inFlight = std::min(kStripBuffers, plan.StripCount);
    for (int index = 0; index < inFlight; ++index) request(index);
    xcb_flush(connection_);
    bool ok = true;
    for (int index = 0; index < plan.StripCount; ++index) {
      xcb_shm_get_image_reply_t* reply = AwaitStrip(connection_, cookies[index % kStripBuffers]);
      if (!reply) {
        ok = false;
      } else {
        std::free(reply);
        if (ok) {
          const TStripRequest strip = StripAt(plan, index, height);
          CopyStrip(data_ + kStripBytes * std::size_t(index % kStripBuffers), plan, strip.Rows,
                    target, destX, destY + strip.Top, writer);
        }
      }
      // The buffer is free again: the strip after the ones in flight goes into it.
      if (index + kStripBuffers < plan.StripCount) {
        request(index + kStripBuffers);
        xcb_flush(connection_);
      }
    }
    FinishCopies();
    return ok;
  }

 private:
  xcb_connection_t* connection_;
  int id_ = -1;
  std::uint8_t* data_ = nullptr;
  xcb_shm_seg_t segment_ = 0;
  bool attached_ = false;
};

TXcbCapture::TXcbCapture(const TXcbConnection& connection)
    : x_(connection), layout_(RootPixelLayout(connection)) {}

TXcbCapture::~TXcbCapture() { WaitForPreparation(); }

void TXcbCapture::WaitForPreparation() {
  if (preparing_.joinable()) preparing_.join();
}

void TXcbCapture::MakeSegment() {
  if (segmentTried_) return;
  segmentTried_ = true;
  if (!x_.Connected() || !HasSharedMemory(x_.Get())) return;
  auto segment = std::make_unique<TSharedSegment>(x_.Get(), kStripBytes * kStripBuffers);
  if (segment->Valid()) segment_ = std::move(segment);
}

void TXcbCapture::Prepare(int width, int height) {
  WaitForPreparation();
  prepared_.reset();
  if (!x_.Connected() || width <= 0 || height <= 0) return;
  // Made here, where the device format is read; only its pages are touched
  // on the thread.
  if (layout_.Path == TXcbPixelPath::Unreadable) return;
  try {
    prepared_.emplace(width, height, layout_.SnapshotFormat());
  } catch (const std::exception&) {
    prepared_.reset();  // the capture then makes its bitmap's memory itself
  }
  std::uint8_t* pixels = prepared_ ? prepared_->Bits() : nullptr;
  const std::size_t size = prepared_ ? prepared_->ImageSize() : 0;
  try {
    preparing_ = std::thread([this, pixels, size] {
      try {
        MakeSegment();
      } catch (const std::exception&) {
        // No memory for the buffers: the capture asks for plain images.
      }
      if (pixels) FaultInInParts(pixels, size);
    });
  } catch (const std::system_error&) {
    // No thread to be had: the capture makes its buffers itself, and the
    // prepared memory takes its page faults then.
  }
}

bool TXcbCapture::Copy(TBitmap& target, int destX, int destY, int width, int height, int rootX,
                       int rootY) {
  if (width <= 0 || height <= 0) return true;
  if (!x_.Connected()) return false;
  WaitForPreparation();
  if (layout_.Path == TXcbPixelPath::Unreadable ||
      target.BitsPerPixel() != BitsPerPixelOf(layout_.SnapshotFormat())) {
    return false;
  }
  // Read when the capture starts: an indexed visual's colours may have changed.
  std::optional<TXcbPixelConverter> converter;
  if (layout_.Path == TXcbPixelPath::ByMasks || layout_.Path == TXcbPixelPath::ByColormap) {
    converter.emplace(x_, layout_);
    if (!converter->Ready()) return false;
  }
  const TRowWriter writer{layout_.Path, converter ? &*converter : nullptr};
  // The prepared memory waits for a capture of a whole bitmap of its size;
  // other captures leave it.
  if (prepared_ && destX == 0 && destY == 0 && width == target.Width() &&
      height == target.Height() && width == prepared_->Width() &&
      height == prepared_->Height() && prepared_->BitsPerPixel() == target.BitsPerPixel() &&
      prepared_->ImageSize() == target.ImageSize()) {
    target.AdoptPixels(std::make_unique<TBitmapPixels>(std::move(*prepared_)));
    prepared_.reset();
  }
  const TStripPlan plan = PlanStrips(layout_, width, height);
  MakeSegment();
  if (segment_ && segment_->Capture(x_.Root(), plan, target, destX, destY, width, height, rootX,
                                    rootY, writer)) {
    return true;
  }
  return CapturePlain(x_.Get(), x_.Root(), plan, target, destX, destY, width, height, rootX, rootY,
                      writer);
}
