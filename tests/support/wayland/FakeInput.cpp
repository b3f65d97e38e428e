// framlet-test-fake-input: pointer and keys for tests on KWin, through its
// org_kde_kwin_fake_input (which KWin grants every client when it runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), the one way to give a virtual KWin
// input.
//
// Usage: framlet-test-fake-input
// Reads lines of commands from stdin and answers each line "ok" or
// "failed" on stdout once KWin has taken it (a round trip); ends at the
// end of stdin or when KWin goes. The commands:
//   move X Y            absolute motion to (X, Y) of the output layout, in
//                       logical pixels
//   down|up|click [left|right|middle]   a button (left by default)
//   drag X1 Y1 X2 Y2    move, press left, move in steps, release at (X2, Y2)
//   wheel N             N notches of the vertical wheel, > 0 down
//   key NAME...         press and release each key: Escape, Return, Up,
//                       Down, Left, Right, plus, minus, or a digit
//   sleep MS
#include <fake-input-client-protocol.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

org_kde_kwin_fake_input* fakeInput = nullptr;
std::uint32_t fakeInputVersion = 0;

void OnGlobal(void*, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
    fakeInputVersion = std::min(version, 4u);
    fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fakeInputVersion));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

std::optional<std::uint32_t> ButtonCode(const std::string& name) {
  if (name.empty() || name == "left") return BTN_LEFT;
  if (name == "right") return BTN_RIGHT;
  if (name == "middle") return BTN_MIDDLE;
  return std::nullopt;
}

std::optional<std::uint32_t> KeyCode(const std::string& name) {
  static const std::map<std::string, std::uint32_t> keys = {
      {"Escape", KEY_ESC}, {"Return", KEY_ENTER}, {"Up", KEY_UP},       {"Down", KEY_DOWN},
      {"Left", KEY_LEFT},  {"Right", KEY_RIGHT},  {"plus", KEY_KPPLUS}, {"minus", KEY_KPMINUS},
      {"0", KEY_0},        {"1", KEY_1},          {"2", KEY_2},         {"3", KEY_3},
      {"4", KEY_4},        {"5", KEY_5},          {"6", KEY_6},         {"7", KEY_7},
      {"8", KEY_8},        {"9", KEY_9}};
  const auto found = keys.find(name);
  return found == keys.end() ? std::nullopt : std::optional(found->second);
}

class TInput {
 public:
  explicit TInput(wl_display* display) : display_(display) {}
  bool Run(const std::vector<std::string>& words);

 private:
  bool Sync() { return wl_display_roundtrip(display_) >= 0; }
  bool Move(double x, double y) {
    org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
    return Sync();
  }
  bool Button(std::uint32_t button, bool pressed) {
    org_kde_kwin_fake_input_button(
        fakeInput, button,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    return Sync();
  }
  bool Key(std::uint32_t key) {
    org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    if (!Sync()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    return Sync();
  }
  bool Drag(double fromX, double fromY, double toX, double toY) {
    constexpr int kSteps = 8;
    if (!Move(fromX, fromY) || !Button(BTN_LEFT, true)) return false;
    for (int step = 1; step <= kSteps; ++step) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      if (!Move(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps)) {
        return false;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Button(BTN_LEFT, false);
  }

  wl_display* display_;
};

bool IsNumber(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

bool TInput::Run(const std::vector<std::string>& words) {
  std::size_t at = 0;
  std::vector<double> values;
  auto numbers = [&](std::size_t count) {
    values.clear();
    for (std::size_t i = 0; i < count; ++i, ++at) {
      if (at >= words.size() || !IsNumber(words[at])) return false;
      values.push_back(std::strtod(words[at].c_str(), nullptr));
    }
    return true;
  };
  while (at < words.size()) {
    const std::string command = words[at++];
    bool done = false;
    if (command == "move") {
      done = numbers(2) && Move(values[0], values[1]);
    } else if (command == "drag") {
      done = numbers(4) && Drag(values[0], values[1], values[2], values[3]);
    } else if (command == "down" || command == "up" || command == "click") {
      std::string name;
      if (at < words.size() && ButtonCode(words[at])) name = words[at++];
      const std::uint32_t button = *ButtonCode(name);
      done = command == "click" ? Button(button, true) && Button(button, false)
                                : Button(button, command == "down");
    } else if (command == "wheel") {
      if (numbers(1)) {
        org_kde_kwin_fake_input_axis(fakeInput, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                     wl_fixed_from_double(15 * values[0]));
        done = Sync();
      }
    } else if (command == "key") {
      done = at < words.size();
      for (; at < words.size() && done; ++at) {
        const std::optional<std::uint32_t> key = KeyCode(words[at]);
        done = key && Key(*key);
      }
    } else if (command == "sleep") {
      done = numbers(1);
      if (done) std::this_thread::sleep_for(std::chrono::milliseconds(std::lround(values[0])));
    }
    if (!done) {
      std::fprintf(stderr, "framlet-test-fake-input: '%s' failed or is not a command\n",
                   command.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "framlet-test-fake-input: no Wayland display (WAYLAND_DISPLAY)\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!fakeInput || fakeInputVersion < 4) {
    std::fprintf(stderr,
                 "framlet-test-fake-input: the compositor offers no "
                 "org_kde_kwin_fake_input of version 4\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "framlet tests", "drives the program");
  TInput input(display);
  std::string pending;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
    if (wl_display_flush(display) < 0 || poll(fds, 2, -1) < 0) return 1;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && wl_display_dispatch(display) < 0) {
      return 1;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) return 0;
    pending.append(buffer, std::size_t(count));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::istringstream stream(pending.substr(0, end));
      pending.erase(0, end + 1);
      std::vector<std::string> words;
      for (std::string word; stream >> word;) words.push_back(word);
      std::printf("%s\n", input.Run(words) ? "ok" : "failed");
      std::fflush(stdout);
    }
  }
}
