// Entry point of framlet: the program on the native Linux (X11) backend.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/XcbConnection.h"
#include "surface/FramletWindows.h"

int main(int, char** argv) {
  // Without an X11 display nothing can be frozen: say so and do nothing else.
  if (!TXcbConnection::DisplayAvailable()) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      std::fprintf(stderr, "framlet: cannot open the X11 display \"%s\".\n", display);
    } else {
      std::fprintf(stderr,
                   "framlet: no X11 display (DISPLAY is not set). Framlet needs an X11 session "
                   "or, under Wayland, Xwayland.\n");
    }
    return 1;
  }
  try {
    TLinuxPlatform platform(argv[0]);
    TFramletRun run(platform.Platform());
    TFramletWindows windows(run);
    RunFramlet(run, windows);
    return 0;
  } catch (const std::exception& error) {
    // Only what escapes every handler arrives here.
    std::fprintf(stderr, "framlet: %s\n", error.what());
    return 1;
  }
}
