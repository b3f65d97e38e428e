// framlet-test-pointer: a pointer device for tests on a wlroots compositor
// (zwlr_virtual_pointer_v1), which headless compositors have no other way to
// get: the seat's cursor moves only with an input device.
//
// Usage: framlet-test-pointer [--layout WxH[+X+Y]] [COMMAND...]
// The commands come from the arguments, else from stdin, where each line's
// commands are answered "ok" or "failed" on stdout and the device stays
// until stdin ends (as a mouse stays plugged in: each new device changes the
// seat's capabilities, and a client may miss the events right after that).
// The commands:
//   move X Y            absolute motion to (X, Y) of the output layout, in
//                       logical pixels; fractions address a device pixel of
//                       a scaled output (1/256 steps)
//   down [left|right|middle]   press a button (left by default)
//   up [left|right|middle]     release it
//   click [left|right|middle]  press and release
//   drag X1 Y1 X2 Y2    move, press left, move through several points between,
//                       release at (X2, Y2): clients see press, motion, release
//   wheel N             N notches of the vertical wheel, > 0 down (towards
//                       the user, X11's button 5), < 0 up
//   sleep MS
// Each event ends with a frame and a round trip, so once a command returns the
// compositor has taken it. The layout (the box around all outputs, from
// xdg-output) is what absolute motion spans; --layout gives it instead.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-virtual-pointer-unstable-v1-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Absolute positions are sent in 1/256 logical pixels, so that a point
// between two logical pixels (a device pixel of a scale-2 output) is reached.
constexpr double kSubpixel = 256;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Output {
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  Box logical;
};

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
  zxdg_output_manager_v1* outputManager = nullptr;
  std::vector<Output*> outputs;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat =
        static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    globals->outputManager = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
        registry, name, &zxdg_output_manager_v1_interface, std::min(version, 2u)));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto* output = new Output;
    output->output =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    globals->outputs.push_back(output);
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->logical.x = x;
  output->logical.y = y;
}

void OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  auto* output = static_cast<Output*>(data);
  output->logical.width = width;
  output->logical.height = height;
}

void OnXdgDone(void*, zxdg_output_v1*) {}
void OnXdgName(void*, zxdg_output_v1*, const char*) {}
void OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {OnLogicalPosition, OnLogicalSize, OnXdgDone,
                                                    OnXdgName, OnXdgDescription};

std::optional<Box> ParseLayout(const char* text) {
  Box box;
  char end = 0;
  const int fields = std::sscanf(text, "%dx%d%d%d%c", &box.width, &box.height, &box.x, &box.y,
                                 &end);
  if ((fields != 2 && fields != 4) || box.width <= 0 || box.height <= 0) return std::nullopt;
  return box;
}

class Pointer {
 public:
  Pointer(wl_display* display, zwlr_virtual_pointer_v1* pointer, Box layout)
      : display_(display), pointer_(pointer), layout_(layout) {}

  bool Run(const std::vector<std::string>& words);

 private:
  std::uint32_t Now() const {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  bool Sync() {
    zwlr_virtual_pointer_v1_frame(pointer_);
    return wl_display_roundtrip(display_) >= 0;
  }
  bool Move(double x, double y);
  bool Button(std::uint32_t button, bool pressed) {
    zwlr_virtual_pointer_v1_button(
        pointer_, Now(), button,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    return Sync();
  }
  bool Wheel(int notches);
  bool Drag(double fromX, double fromY, double toX, double toY);

  wl_display* display_;
  zwlr_virtual_pointer_v1* pointer_;
  Box layout_;
};

bool Pointer::Move(double x, double y) {
  const double left = (x - layout_.x) * kSubpixel, top = (y - layout_.y) * kSubpixel;
  const double right = layout_.width * kSubpixel, bottom = layout_.height * kSubpixel;
  if (left < 0 || top < 0 || left >= right || top >= bottom) {
    std::fprintf(stderr, "framlet-test-pointer: (%g, %g) is outside the layout %dx%d%+d%+d\n", x,
                 y, layout_.width, layout_.height, layout_.x, layout_.y);
    return false;
  }
  zwlr_virtual_pointer_v1_motion_absolute(
      pointer_, Now(), static_cast<std::uint32_t>(std::lround(left)),
      static_cast<std::uint32_t>(std::lround(top)), static_cast<std::uint32_t>(right),
      static_cast<std::uint32_t>(bottom));
  return Sync();
}

bool Pointer::Wheel(int notches) {
  // One notch is 15 units of wl_pointer's axis, as libinput reports a wheel.
  zwlr_virtual_pointer_v1_axis_source(pointer_, WL_POINTER_AXIS_SOURCE_WHEEL);
  zwlr_virtual_pointer_v1_axis_discrete(pointer_, Now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                        wl_fixed_from_int(15 * notches), notches);
  if (!Sync()) return false;
  zwlr_virtual_pointer_v1_axis_source(pointer_, WL_POINTER_AXIS_SOURCE_WHEEL);
  zwlr_virtual_pointer_v1_axis_stop(pointer_, Now(), WL_POINTER_AXIS_VERTICAL_SCROLL);
  return Sync();
}

bool Pointer::Drag(double fromX, double fromY, double toX, double toY) {
  // Clients may take a press and release at different points without motion
  // between as a click; a hand's drag moves in steps.
  constexpr int kSteps = 8;
  if (!Move(fromX, fromY) || !Button(BTN_LEFT, true)) return false;
  for (int step = 1; step <= kSteps; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    if (!Move(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps))
      return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return Button(BTN_LEFT, false);
}

std::optional<std::uint32_t> ButtonCode(const std::string& name) {
  if (name.empty() || name == "left") return BTN_LEFT;
  if (name == "right") return BTN_RIGHT;
  if (name == "middle") return BTN_MIDDLE;
  return std::nullopt;
}

bool IsNumber(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

// Runs the commands of `words`; false (with a message) on a bad command or a
// lost connection.
bool Pointer::Run(const std::vector<std::string>& words) {
  std::size_t at = 0;
  auto numbers = [&](std::size_t count, std::vector<double>& values) {
    values.clear();
    for (std::size_t i = 0; i < count; ++i, ++at) {
      if (at >= words.size() || !IsNumber(words[at])) return false;
      values.push_back(std::strtod(words[at].c_str(), nullptr));
    }
    return true;
  };
  std::vector<double> values;
  while (at < words.size()) {
    const std::string command = words[at++];
    bool done = false;
    if (command == "move") {
      done = numbers(2, values) && Move(values[0], values[1]);
    } else if (command == "drag") {
      done = numbers(4, values) && Drag(values[0], values[1], values[2], values[3]);
    } else if (command == "down" || command == "up" || command == "click") {
      std::string name;
      if (at < words.size() && ButtonCode(words[at])) name = words[at++];
      const std::uint32_t button = *ButtonCode(name);
      if (command == "click") {
        done = Button(button, true) && Button(button, false);
      } else {
        done = Button(button, command == "down");
      }
    } else if (command == "wheel") {
      done = numbers(1, values) && Wheel(static_cast<int>(values[0]));
    } else if (command == "sleep") {
      done = numbers(1, values);
      if (done) std::this_thread::sleep_for(std::chrono::milliseconds(std::lround(values[0])));
    }
    if (!done) {
      std::fprintf(stderr, "framlet-test-pointer: '%s' failed or is not a command\n",
                   command.c_str());
      return false;
    }
  }
  return true;
}

// Runs the commands of each line of stdin, answering each line "ok" or
// "failed", so that a script driving a pointer that stays knows when the
// compositor has taken them. Ends at the end of stdin, and when the
// compositor goes: a script killed without its cleanup may leave stdin open
// in a child of its own.
bool RunLines(wl_display* display, Pointer& pointer) {
  bool ok = true;
  std::string pending;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
    if (wl_display_flush(display) < 0 || poll(fds, 2, -1) < 0) return false;
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (wl_display_dispatch(display) < 0) return false;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) return ok;
    pending.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::istringstream stream(pending.substr(0, end));
      pending.erase(0, end + 1);
      std::vector<std::string> words;
      for (std::string word; stream >> word;) words.push_back(word);
      const bool done = pointer.Run(words);
      std::printf("%s\n", done ? "ok" : "failed");
      std::fflush(stdout);
      ok = ok && done;
      if (wl_display_get_error(display)) return false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  std::optional<Box> layout;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--layout") == 0 && i + 1 < argc) {
      layout = ParseLayout(argv[++i]);
      if (!layout) {
        std::fprintf(stderr, "framlet-test-pointer: --layout takes WxH or WxH+X+Y\n");
        return 2;
      }
    } else {
      words.emplace_back(argv[i]);
    }
  }
  const bool fromInput = words.empty();

  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "framlet-test-pointer: no Wayland display (WAYLAND_DISPLAY)\n");
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.pointerManager) {
    std::fprintf(stderr,
                 "framlet-test-pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
    return 1;
  }
  if (!layout) {
    if (!globals.outputManager || globals.outputs.empty()) {
      std::fprintf(stderr, "framlet-test-pointer: no outputs with xdg-output: give --layout\n");
      return 1;
    }
    for (Output* output : globals.outputs) {
      output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(globals.outputManager,
                                                                 output->output);
      zxdg_output_v1_add_listener(output->xdgOutput, &kXdgOutputListener, output);
    }
    wl_display_roundtrip(display);
    int left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const Output* output : globals.outputs) {
      const Box& box = output->logical;
      left = first ? box.x : std::min(left, box.x);
      top = first ? box.y : std::min(top, box.y);
      right = first ? box.x + box.width : std::max(right, box.x + box.width);
      bottom = first ? box.y + box.height : std::max(bottom, box.y + box.height);
      first = false;
    }
    layout = Box{left, top, right - left, bottom - top};
  }

  zwlr_virtual_pointer_v1* device =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointerManager, globals.seat);
  Pointer pointer(display, device, *layout);
  bool ok = wl_display_roundtrip(display) >= 0;
  if (ok && fromInput) {
    ok = RunLines(display, pointer);
  } else if (ok) {
    ok = pointer.Run(words);
  }

  zwlr_virtual_pointer_v1_destroy(device);
  zwlr_virtual_pointer_manager_v1_destroy(globals.pointerManager);
  for (Output* output : globals.outputs) {
    if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
    wl_output_destroy(output->output);
    delete output;
  }
  if (globals.outputManager) zxdg_output_manager_v1_destroy(globals.outputManager);
  if (globals.seat) wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return ok ? 0 : 1;
}
