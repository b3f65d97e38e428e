// Capture timing on the current Wayland display ($WAYLAND_DISPLAY): the
// whole desktop captured RUNS times through the Wayland face (a connection
// made once, as the program has one before it captures; each capture from
// StartCapture to CaptureFinished, into a new snapshot). Prints the median
// in milliseconds on stdout as `capture_ms <median>`, for a comparison with
// `grim -t ppm` of the same outputs. Usage: wayland_capture_timing [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandScreen.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  TWaylandConnection connection;
  if (!connection.Connected()) {
    std::fprintf(stderr, "wayland_capture_timing: %s\n", connection.Error().c_str());
    return 1;
  }
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    TWaylandScreen screen(connection);
    const auto start = std::chrono::steady_clock::now();
    screen.StartCapture();
    std::string error;
    if (!screen.CaptureFinished(error)) {
      std::fprintf(stderr, "wayland_capture_timing: %s\n", error.c_str());
      return 1;
    }
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  std::fprintf(stderr, "%zu outputs, %d x %d desktop pixels, %d runs\n",
               connection.Outputs().size(), DesktopBounds(connection.Outputs()).Width(),
               DesktopBounds(connection.Outputs()).Height(), runs);
  std::printf("capture_ms %.2f\n", times[times.size() / 2]);
  return 0;
}
