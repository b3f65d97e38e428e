// Entry point of framlet: the program on the native Linux (X11) backend.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "FramletVersion.h"

#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/XcbConnection.h"
#include "surface/FramletWindows.h"

namespace {

constexpr const char* kUsage =
    "Usage: framlet [--help | --version]\n"
    "Freezes the whole desktop; drag a rectangle over it to copy that region to\n"
    "the clipboard and to picture files. The right mouse button opens the menu\n"
    "of options, Esc ends the program. See framlet(1).\n";

// The program takes no arguments; what a command line usually asks of a
// program is answered without touching the desktop. The exit status, or -1
// to go on and freeze the desktop.
int AnswerCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const char* word = argv[1];
  if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::strcmp(word, "--version") == 0) {
    std::printf("framlet %s\n", FRAMLET_VERSION_TEXT);
    return 0;
  }
  std::fprintf(stderr, "framlet: unknown argument \"%s\"\n%s", word, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = AnswerCommandLine(argc, argv); status >= 0) return status;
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
    TX11Platform platform(argv[0]);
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
