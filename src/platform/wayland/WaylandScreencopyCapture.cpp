#include "platform/wayland/WaylandScreencopyCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/wayland/WaylandCaptureFormats.h"
#include "platform/linux/PageFaults.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace {

// Frames that fail are asked for once more.
constexpr int kAttempts = 2;
// The most threads converting one output, and the pixels each gets at least.
constexpr int kMostConvertersPerOutput = 4;
constexpr std::size_t kPixelsPerConverter = std::size_t(1) << 20;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// A shared-memory buffer the compositor writes one frame into, released
// on every path.
class TShmBuffer {
 public:
  TShmBuffer() = default;
  ~TShmBuffer() { Release(); }
  TShmBuffer(const TShmBuffer&) = delete;
  TShmBuffer& operator=(const TShmBuffer&) = delete;

  // False, with `error` set, when the memory cannot be had.
  bool Make(wl_shm* shm, std::uint32_t format, int width, int height, std::uint32_t stride,
            std::string& error) {
    Release();
    const std::size_t size = std::size_t(stride) * std::size_t(height);
    if (width <= 0 || height <= 0 || std::size_t(stride) < std::size_t(width) * 4 ||
        size > std::size_t(INT32_MAX)) {
      error = "a buffer of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels (" + std::to_string(stride) + " bytes a row) cannot be shared";
      return false;
    }
    const int fd = memfd_create("framlet-capture", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(size)) != 0) {
      error = std::string("no shared memory for the capture: ") + std::strerror(errno);
      if (fd >= 0) close(fd);
      return false;
    }
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
      error = std::string("no shared memory for the capture: ") + std::strerror(errno);
      close(fd);
      return false;
    }
    data_ = static_cast<std::uint8_t*>(data);
    size_ = size;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, std::int32_t(size));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, std::int32_t(stride), format);
    wl_shm_pool_destroy(pool);  // the buffer keeps the pool's memory
    close(fd);
    return true;
  }

  void Release() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (data_) munmap(data_, size_);
    buffer_ = nullptr;
    data_ = nullptr;
    size_ = 0;
  }

  wl_buffer* Buffer() const { return buffer_; }
  const std::uint8_t* Data() const { return data_; }

 private:
  wl_buffer* buffer_ = nullptr;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// What one buffer event offered.
struct TOffer {
  std::uint32_t Format = 0;
  int Width = 0;
  int Height = 0;
  std::uint32_t Stride = 0;
};

// One capture: every output's frame on an event queue of its own.
class TRun {
 public:
  TRun(const TWaylandConnection& connection, TBitmap& snapshot, TRect bounds,
       std::chrono::milliseconds timeout)
      : connection_(connection),
        snapshot_(snapshot),
        bounds_(bounds),
        deadline_(std::chrono::steady_clock::now() + timeout),
        timeout_(timeout) {}

  ~TRun() {
    for (auto& frame : frames_) JoinConverters(*frame);
    for (auto& frame : frames_) {
      if (frame->Frame) zwlr_screencopy_frame_v1_destroy(frame->Frame);
      frame->Buffer.Release();
    }
    if (manager_) wl_proxy_wrapper_destroy(manager_);
    if (shm_) wl_proxy_wrapper_destroy(shm_);
    if (queue_) {
      wl_display_flush(connection_.Display());
      wl_event_queue_destroy(queue_);
    }
  }
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

  // True when every output is in the snapshot; else `error` says why not.
  bool Capture(std::string& error) {
    wl_display* display = connection_.Display();
    queue_ = wl_display_create_queue(display);
    manager_ = static_cast<zwlr_screencopy_manager_v1*>(
        wl_proxy_create_wrapper(connection_.ScreencopyManager()));
    shm_ = static_cast<wl_shm*>(wl_proxy_create_wrapper(connection_.Shm()));
    if (!queue_ || !manager_ || !shm_) {
      error = "no memory for the capture's Wayland objects";
      return false;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(manager_), queue_);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shm_), queue_);
    const std::vector<TWaylandOutput>& outputs = connection_.Outputs();
    for (std::size_t index = 0; index < outputs.size(); ++index) {
      auto frame = std::make_unique<TOutputFrame>();
      frame->Run = this;
      frame->Output = &outputs[index];
      frame->Proxy = connection_.OutputProxy(index);
      frames_.push_back(std::move(frame));
    }
    for (auto& frame : frames_) Request(*frame);
    // While the compositor renders, the snapshot's pages are faulted in.
    StartFaultingIn();
    std::string dispatchError;
    const bool answered = connection_.DispatchUntil(
        queue_, deadline_, [this] { return Settled(); }, dispatchError);
    for (auto& frame : frames_) JoinConverters(*frame);
    if (faulted_.valid()) faulted_.wait();
    FinishConversion();
    for (const auto& frame : frames_) {
      if (frame->State == TState::Failed) {
        error = frame->Error;
        return false;
      }
    }
    if (!answered) {
      // "output "A"" or "outputs "A", "B"": the ones not yet in the snapshot.
      std::string waiting;
      int count = 0;
      for (const auto& frame : frames_) {
        if (frame->State == TState::Ready) continue;
        waiting += (count++ == 0 ? "" : ", ") + Quoted(frame->Output->Name);
      }
      waiting = (count == 1 ? "output " : "outputs ") + waiting;
      if (dispatchError == TWaylandConnection::kNoAnswerInTime) {
        error = "the compositor did not deliver " + waiting + " within " +
                std::to_string(timeout_.count()) + " ms";
      } else {
        error = "the capture of " + waiting + " failed: " + dispatchError;
      }
      return false;
    }
    return true;
  }

 private:
  enum class TState { Offered, Copying, Ready, Failed };

  struct TOutputFrame {
    TRun* Run = nullptr;
    const TWaylandOutput* Output = nullptr;
    wl_output* Proxy = nullptr;
    zwlr_screencopy_frame_v1* Frame = nullptr;
    std::vector<TOffer> Offers;
    TOffer Chosen;
    TShmBuffer Buffer;
    std::uint32_t Flags = 0;
    int Attempts = 0;
    TState State = TState::Offered;
    std::string Error;
    std::vector<std::thread> Converters;
  };

  bool Settled() const {
    bool all = true;
    for (const auto& frame : frames_) {
      if (frame->State == TState::Failed) return true;  // the capture has failed
      all = all && frame->State == TState::Ready;
    }
    return all;
  }

  void Request(TOutputFrame& frame) {
    ++frame.Attempts;
    frame.Offers.clear();
    frame.Flags = 0;
    frame.State = TState::Offered;
    // overlay_cursor 0: the program draws the cursor itself.
    frame.Frame = zwlr_screencopy_manager_v1_capture_output(manager_, 0, frame.Proxy);
    zwlr_screencopy_frame_v1_add_listener(frame.Frame, &kFrameListener, &frame);
  }

  void Fail(TOutputFrame& frame, std::string reason) {
    frame.State = TState::Failed;
    frame.Error = std::move(reason);
  }

  void StartFaultingIn() {
    std::uint8_t* bits = snapshot_.Bits();
    const std::size_t size = snapshot_.ImageSize();
    try {
      faulted_ = std::async(std::launch::async, FaultInInParts, bits, size).share();
    } catch (const std::system_error&) {
      // No thread to be had: the conversion takes the page faults itself.
    }
  }

  // The buffer events are complete: the best format offered is asked for.
  void Copy(TOutputFrame& frame) {
    const TWaylandOutput& output = *frame.Output;
    const TOffer* best = nullptr;
    for (const TOffer& offer : frame.Offers) {
      const int preference = FormatPreference(offer.Format);
      if (preference >= 0 && (!best || preference < FormatPreference(best->Format))) best = &offer;
    }
    if (!best) {
      std::string offered;
      for (const TOffer& offer : frame.Offers) {
        offered += (offered.empty() ? "" : ", ") + ShmFormatName(offer.Format);
      }
      Fail(frame, "the compositor offers output " + Quoted(output.Name) + " only as " +
                      (offered.empty() ? std::string("no shared-memory buffer") : offered) +
                      ", which the capture does not read (it reads XRGB8888, ARGB8888, XBGR8888, "
                      "ABGR8888 and their 10-bit forms)");
      return;
    }
    const bool swapped = SwapsAxes(output.Transform);
    const int expectedWidth = swapped ? output.PixelHeight : output.PixelWidth;
    const int expectedHeight = swapped ? output.PixelWidth : output.PixelHeight;
    if (best->Width != expectedWidth || best->Height != expectedHeight) {
      Fail(frame, "output " + Quoted(output.Name) + " changed its size during the capture (" +
                      std::to_string(expectedWidth) + " x " + std::to_string(expectedHeight) +
                      " pixels before, " + std::to_string(best->Width) + " x " +
                      std::to_string(best->Height) + " now)");
      return;
    }
    std::string error;
    if (!frame.Buffer.Make(shm_, best->Format, best->Width, best->Height, best->Stride, error)) {
      Fail(frame, "output " + Quoted(output.Name) + ": " + error);
      return;
    }
    frame.Chosen = *best;
    frame.State = TState::Copying;
    zwlr_screencopy_frame_v1_copy(frame.Frame, frame.Buffer.Buffer());
  }

  // The frame is in its buffer: converted into the snapshot on threads of
  // its own while the other outputs' frames come.
  void Convert(TOutputFrame& frame) {
    const TWaylandOutput& output = *frame.Output;
    TFramePixels pixels;
    pixels.Data = frame.Buffer.Data();
    pixels.Width = frame.Chosen.Width;
    pixels.Height = frame.Chosen.Height;
    pixels.Stride = frame.Chosen.Stride;
    pixels.Conversion = ConversionOf(frame.Chosen.Format);
    pixels.YInvert = (frame.Flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    pixels.Transform = output.Transform;
    const int left = output.Desktop.Left - bounds_.Left;
    const int top = output.Desktop.Top - bounds_.Top;
    const int rows = output.PixelHeight;
    const std::size_t pixelCount = std::size_t(output.PixelWidth) * std::size_t(rows);
    const int parts =
        int(std::clamp<std::size_t>(pixelCount / kPixelsPerConverter, 1, kMostConvertersPerOutput));
    std::uint8_t* bits = snapshot_.Bits();
    const std::size_t stride = snapshot_.RowStride();
    const int height = snapshot_.Height();
    std::shared_future<void> faulted = faulted_;
    for (int part = 0; part < parts; ++part) {
      const int first = rows * part / parts;
      const int end = rows * (part + 1) / parts;
      auto convert = [=] {
        if (faulted.valid()) faulted.wait();
        ConvertFrameRows(pixels, bits, stride, height, left, top, first, end);
      };
      try {
        frame.Converters.emplace_back(convert);
      } catch (const std::system_error&) {
        convert();  // no thread to be had: this one converts
      }
    }
  }

  static void JoinConverters(TOutputFrame& frame) {
    for (std::thread& converter : frame.Converters) converter.join();
    frame.Converters.clear();
  }

  static void OnBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format,
                       std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
    auto& frame = *static_cast<TOutputFrame*>(data);
    if (frame.State != TState::Offered) return;
    if (width > INT_MAX || height > INT_MAX) return;
    frame.Offers.push_back(TOffer{format, int(width), int(height), stride});
    // Before version 3 a frame has one buffer event and no buffer_done.
    if (frame.Run->connection_.ScreencopyVersion() <
        ZWLR_SCREENCOPY_FRAME_V1_BUFFER_DONE_SINCE_VERSION) {
      frame.Run->Copy(frame);
    }
  }
  static void OnFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
    static_cast<TOutputFrame*>(data)->Flags = flags;
  }
  static void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                      std::uint32_t) {
    auto& frame = *static_cast<TOutputFrame*>(data);
    if (frame.State != TState::Copying) return;
    frame.State = TState::Ready;
    frame.Run->Convert(frame);
  }
  static void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
    auto& frame = *static_cast<TOutputFrame*>(data);
    if (frame.State == TState::Failed || frame.State == TState::Ready) return;
    zwlr_screencopy_frame_v1_destroy(frame.Frame);
    frame.Frame = nullptr;
    frame.Buffer.Release();
    if (frame.Attempts < kAttempts) {
      frame.Run->Request(frame);
      return;
    }
    frame.Run->Fail(frame, "the compositor could not capture output " + Quoted(frame.Output->Name) +
                               " (it failed " + std::to_string(kAttempts) + " times)");
  }
  static void OnDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                       std::uint32_t, std::uint32_t) {}
  static void OnDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                       std::uint32_t) {}  // shared memory only
  static void OnBufferDone(void* data, zwlr_screencopy_frame_v1*) {
    auto& frame = *static_cast<TOutputFrame*>(data);
    if (frame.State == TState::Offered) frame.Run->Copy(frame);
  }
  static constexpr zwlr_screencopy_frame_v1_listener kFrameListener = {
      OnBuffer, OnFlags, OnReady, OnFailed, OnDamage, OnDmabuf, OnBufferDone};

  const TWaylandConnection& connection_;
  TBitmap& snapshot_;
  TRect bounds_;
  TWaylandConnection::TDeadline deadline_;
  std::chrono::milliseconds timeout_;
  wl_event_queue* queue_ = nullptr;
  zwlr_screencopy_manager_v1* manager_ = nullptr;
  wl_shm* shm_ = nullptr;
  std::vector<std::unique_ptr<TOutputFrame>> frames_;
  std::shared_future<void> faulted_;
};

}  // namespace

TScreencopyCapturePath::TScreencopyCapturePath(const TWaylandConnection& connection,
                                               std::chrono::milliseconds timeout)
    : connection_(connection), timeout_(timeout) {}

TCaptureOutcome TScreencopyCapturePath::Capture(TBitmap& snapshot, const TRect& bounds) {
  TRun run(connection_, snapshot, bounds, timeout_);
  std::string error;
  return run.Capture(error) ? TCaptureOutcome::Done() : TCaptureOutcome::Failure(std::move(error));
}
