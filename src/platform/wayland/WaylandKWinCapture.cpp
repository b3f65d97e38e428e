#include "platform/wayland/WaylandKWinCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/wayland/WaylandCapturePaths.h"
#include "platform/linux/PageFaults.h"

namespace {

constexpr const char* kNotAuthorized = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";
// Larger pipes mean fewer wake-ups for a frame of megabytes; the system's
// limit for an unprivileged program is 1 MiB by default.
constexpr int kPipeBytes = 1 << 20;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// A colour channel of a pixel that is not premultiplied, over black.
std::uint8_t OverBlack(std::uint8_t channel, std::uint8_t alpha) {
  return std::uint8_t((unsigned(channel) * alpha + 127) / 255);
}

// One output's request: its reply's fields and the pixels its pipe brought.
struct TScreenRequest {
  const TWaylandOutput* Output = nullptr;
  int ReadFd = -1;
  sd_bus_slot* Slot = nullptr;
  bool Replied = false;
  bool Ended = false;  // the pipe reached its end
  bool NotAuthorized = false;
  std::string Error;
  std::string Type;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint32_t Stride = 0;
  std::uint32_t Format = 0;
  std::unique_ptr<std::uint8_t[]> Pixels;
  std::size_t Capacity = 0;
  std::size_t Filled = 0;

  ~TScreenRequest() {
    if (ReadFd >= 0) close(ReadFd);
    sd_bus_slot_unref(Slot);
  }
  bool Settled() const { return !Error.empty() || (Replied && Ended); }

  // Reads what the pipe holds now.
  void Read() {
    while (!Ended && Error.empty()) {
      if (Filled == Capacity) {
        // KWin sends stride x height bytes; a pipe that brings more than a
        // frame of four times the expected size is not one.
        const std::size_t expected = std::size_t(Output->PixelWidth) * 4 * Output->PixelHeight;
        if (Capacity >= 4 * expected + 4096) {
          Error = "KWin sent more pixels for output " + Quoted(Output->Name) + " than it holds";
          return;
        }
        const std::size_t grown = Capacity == 0 ? expected + 4096 : Capacity * 2;
        auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(grown);
        if (Filled) std::memcpy(larger.get(), Pixels.get(), Filled);
        Pixels = std::move(larger);
        Capacity = grown;
      }
      const ssize_t got = read(ReadFd, Pixels.get() + Filled, Capacity - Filled);
      if (got > 0) {
        Filled += std::size_t(got);
      } else if (got == 0) {
        Ended = true;
      } else if (errno == EAGAIN) {
        return;
      } else if (errno != EINTR) {
        Error =
            "reading output " + Quoted(Output->Name) + " from KWin failed: " + std::strerror(errno);
      }
    }
  }
};

// Reads the reply's a{sv}: the fields a raw image has.
int ReadResults(sd_bus_message* reply, TScreenRequest& request) {
  int result = sd_bus_message_enter_container(reply, 'a', "{sv}");
  if (result < 0) return result;
  while ((result = sd_bus_message_enter_container(reply, 'e', "sv")) > 0) {
    const char* key = nullptr;
    if ((result = sd_bus_message_read(reply, "s", &key)) < 0) return result;
    char type = 0;
    const char* contents = nullptr;
    if ((result = sd_bus_message_peek_type(reply, &type, &contents)) < 0) return result;
    const std::string name = key;
    std::uint32_t* field = name == "width"    ? &request.Width
                           : name == "height" ? &request.Height
                           : name == "stride" ? &request.Stride
                           : name == "format" ? &request.Format
                                              : nullptr;
    if (field && contents && std::strcmp(contents, "u") == 0) {
      result = sd_bus_message_read(reply, "v", "u", field);
    } else if (name == "type" && contents && std::strcmp(contents, "s") == 0) {
      const char* value = nullptr;
      result = sd_bus_message_read(reply, "v", "s", &value);
      if (result >= 0 && value) request.Type = value;
    } else {
      result = sd_bus_message_skip(reply, "v");
    }
    if (result < 0) return result;
    if ((result = sd_bus_message_exit_container(reply)) < 0) return result;
  }
  if (result < 0) return result;
  return sd_bus_message_exit_container(reply);
}

int OnReply(sd_bus_message* reply, void* data, sd_bus_error*) {
  auto& request = *static_cast<TScreenRequest*>(data);
  request.Replied = true;
  if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
    request.NotAuthorized = sd_bus_error_has_name(error, kNotAuthorized);
    request.Error = "KWin did not capture output " + Quoted(request.Output->Name) + ": " +
                    BusErrorText(0, error);
    return 0;
  }
  if (const int result = ReadResults(reply, request); result < 0) {
    request.Error = "KWin's answer for output " + Quoted(request.Output->Name) +
                    " could not be read: " + BusErrorText(result);
  }
  return 0;
}

// The pipes, waited for beside the bus.
class TPipeWatcher : public IBusFdWatcher {
 public:
  explicit TPipeWatcher(std::vector<std::unique_ptr<TScreenRequest>>& requests)
      : requests_(requests) {}
  void AddFds(std::vector<pollfd>& fds) override {
    waiting_.clear();
    for (auto& request : requests_) {
      if (request->Ended || !request->Error.empty()) continue;
      fds.push_back(pollfd{request->ReadFd, POLLIN, 0});
      waiting_.push_back(request.get());
    }
  }
  void OnFds(const pollfd* fds, std::size_t count) override {
    for (std::size_t index = 0; index < count && index < waiting_.size(); ++index) {
      if (fds[index].revents != 0) waiting_[index]->Read();
    }
  }

 private:
  std::vector<std::unique_ptr<TScreenRequest>>& requests_;
  std::vector<TScreenRequest*> waiting_;
};

// Sends CaptureScreen for the request's output with the write end of a new
// pipe; the read end stays with the request.
std::string SendRequest(sd_bus* bus, TScreenRequest& request, std::uint64_t timeout) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    return std::string("no pipe for KWin's pixels: ") + std::strerror(errno);
  }
  request.ReadFd = pipeFds[0];
  fcntl(pipeFds[0], F_SETPIPE_SZ, kPipeBytes);  // a smaller pipe only costs wake-ups
  sd_bus_message* message = nullptr;
  int result = sd_bus_message_new_method_call(bus, &message, kKWinService, kKWinScreenshotPath,
                                              kKWinScreenshotInterface, "CaptureScreen");
  // The pixels as the output shows them, without the cursor (the program
  // draws it); sd-bus sends a duplicate of the pipe's end.
  if (result >= 0) {
    result =
        sd_bus_message_append(message, "sa{sv}h", request.Output->Name.c_str(), 2, "include-cursor",
                              "b", 0, "native-resolution", "b", 1, pipeFds[1]);
  }
  if (result >= 0) {
    result = sd_bus_call_async(bus, &request.Slot, message, OnReply, &request, timeout);
  }
  sd_bus_message_unref(message);
  close(pipeFds[1]);
  if (result < 0)
    return "asking KWin for output " + Quoted(request.Output->Name) +
           " failed: " + BusErrorText(result);
  return {};
}

// The request's pixels into the snapshot at its output's place.
std::string Place(const TScreenRequest& request, TBitmap& snapshot, const TRect& bounds) {
  const TWaylandOutput& output = *request.Output;
  if (request.Type != "raw") {
    return "KWin sent output " + Quoted(output.Name) + " as \"" + request.Type +
           "\", not as raw pixels";
  }
  const int bytesPerPixel = KWinBytesPerPixel(request.Format);
  if (bytesPerPixel == 0) {
    return "KWin sent output " + Quoted(output.Name) + " in image format " +
           std::to_string(request.Format) + ", which the capture does not read";
  }
  if (int(request.Width) != output.PixelWidth || int(request.Height) != output.PixelHeight) {
    return "output " + Quoted(output.Name) + " changed its size during the capture (" +
           std::to_string(output.PixelWidth) + " x " + std::to_string(output.PixelHeight) +
           " pixels before, " + std::to_string(request.Width) + " x " +
           std::to_string(request.Height) + " now)";
  }
  const std::size_t rowBytes = std::size_t(request.Width) * std::size_t(bytesPerPixel);
  if (request.Stride < rowBytes ||
      request.Filled < std::size_t(request.Stride) * (request.Height - 1) + rowBytes) {
    return "KWin sent " + std::to_string(request.Filled) + " bytes for output " +
           Quoted(output.Name) + ", less than its " + std::to_string(request.Width) + " x " +
           std::to_string(request.Height) + " pixels";
  }
  const int left = output.Desktop.Left - bounds.Left;
  const int top = output.Desktop.Top - bounds.Top;
  for (int y = 0; y < int(request.Height); ++y) {
    ConvertKWinRow(request.Format, request.Pixels.get() + std::size_t(y) * request.Stride,
                   snapshot.ScanLine(top + y) + std::size_t(left) * 4, int(request.Width));
  }
  return {};
}

}  // namespace

int KWinBytesPerPixel(std::uint32_t format) {
  switch (format) {
    case 4:
    case 5:
    case 6:
    case 16:
    case 17:
    case 18:
      return 4;
    case 13:
      return 3;
    default:
      return 0;
  }
}

void ConvertKWinRow(std::uint32_t format, const std::uint8_t* source, std::uint8_t* target,
                    int width) {
  // The common formats a 32-bit word at a time, which the compiler vectorises.
  if (format == 4 || format == 6 || format == 16 || format == 18) {
    const bool swap = format >= 16;  // red first in memory
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, source + std::size_t(x) * 4, 4);
      pixel = swap ? (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF)
                   : pixel & 0x00FFFFFF;
      std::memcpy(target + std::size_t(x) * 4, &pixel, 4);
    }
    return;
  }
  for (int x = 0; x < width; ++x, target += 4) {
    std::uint8_t blue = 0, green = 0, red = 0;
    switch (format) {
      case 5:
        blue = OverBlack(source[0], source[3]), green = OverBlack(source[1], source[3]),
        red = OverBlack(source[2], source[3]);
        source += 4;
        break;
      case 17:
        red = OverBlack(source[0], source[3]), green = OverBlack(source[1], source[3]),
        blue = OverBlack(source[2], source[3]);
        source += 4;
        break;
      case 13:
        red = source[0], green = source[1], blue = source[2];
        source += 3;
        break;
      default:
        break;
    }
    target[0] = blue;
    target[1] = green;
    target[2] = red;
    target[3] = 0;
  }
}

TKWinCapturePath::TKWinCapturePath(const TWaylandConnection& connection, TWaylandSessionBus& bus,
                                   std::chrono::milliseconds timeout)
    : connection_(connection), bus_(bus), timeout_(timeout) {}

TCaptureOutcome TKWinCapturePath::Capture(TBitmap& snapshot, const TRect& bounds) {
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  // While KWin renders, the snapshot's pages are made ready.
  std::thread faulting;
  try {
    faulting = std::thread(FaultInInParts, snapshot.Bits(), snapshot.ImageSize());
  } catch (const std::system_error&) {
    // No thread to be had: the conversion takes the page faults itself.
  }
  struct TJoin {
    std::thread& Thread;
    ~TJoin() {
      if (Thread.joinable()) Thread.join();
    }
  } joinFaulting{faulting};
  std::vector<std::unique_ptr<TScreenRequest>> requests;
  for (const TWaylandOutput& output : connection_.Outputs()) {
    requests.push_back(std::make_unique<TScreenRequest>());
    requests.back()->Output = &output;
    const std::string error =
        SendRequest(bus_.Bus(), *requests.back(), TWaylandSessionBus::MicrosecondsUntil(deadline));
    if (!error.empty()) return TCaptureOutcome::Failure(error);
  }
  TPipeWatcher watcher(requests);
  std::string waitError;
  const bool settled = bus_.ProcessUntil(
      deadline,
      [&] {
        for (const auto& request : requests) {
          if (!request->Error.empty()) return true;  // the capture has failed
          if (!request->Settled()) return false;
        }
        return true;
      },
      waitError, &watcher);
  for (const auto& request : requests) {
    if (request->NotAuthorized) {
      return {TCaptureOutcome::TKind::NotPermitted,
              "KWin lets only programs whose installed desktop entry declares "
              "X-KDE-DBUS-Restricted-Interfaces=" +
                  std::string(kKWinScreenshotInterface) + " take screenshots (" + request->Error +
                  ")"};
    }
  }
  for (const auto& request : requests) {
    if (!request->Error.empty()) return TCaptureOutcome::Failure(request->Error);
  }
  if (!settled) {
    if (waitError == TWaylandSessionBus::kNoAnswerInTime) {
      return TCaptureOutcome::Failure("KWin did not deliver every output within " +
                                      std::to_string(timeout_.count()) + " ms");
    }
    return TCaptureOutcome::Failure("the capture through KWin failed: " + waitError);
  }
  if (faulting.joinable()) faulting.join();
  // Each output converted on a thread of its own, the last on this one.
  std::vector<std::string> errors(requests.size());
  std::vector<std::thread> converters;
  for (std::size_t index = 0; index < requests.size(); ++index) {
    auto convert = [&, index] { errors[index] = Place(*requests[index], snapshot, bounds); };
    if (index + 1 == requests.size()) {
      convert();
      continue;
    }
    try {
      converters.emplace_back(convert);
    } catch (const std::system_error&) {
      convert();  // no thread to be had: this one converts
    }
  }
  for (std::thread& converter : converters) converter.join();
  for (const std::string& error : errors) {
    if (!error.empty()) return TCaptureOutcome::Failure(error);
  }
  return TCaptureOutcome::Done();
}
