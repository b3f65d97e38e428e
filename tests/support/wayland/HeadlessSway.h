#pragma once
// A headless sway of a test's own (wlroots' headless backend, pixman
// renderer, no input devices, no Xwayland) with the outputs the test asks
// for, each with a resolution, position, scale, transform and an optional
// background (a solid colour or a picture), in a runtime folder of its own
// under a temporary folder. Started as the unprivileged user 65534 when the
// test runs as root (sway refuses root), as the test's own user otherwise.
// Destroying it stops sway and everything it started (its process group)
// and removes the folder.
//
//   THeadlessSway sway({{.Width = 1920, .Height = 1080, .Background = "#ff0000"},
//                       {.Width = 1920, .Height = 1080, .X = 1920, .Background = "#00ff00"}});
//   ASSERT_TRUE(sway.Running()) << sway.Error();
//   sway.Export();  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR of this process
//   TSessionCommandResult shot = sway.Run({"grim", "-t", "ppm", "-"});
//
// The outputs are sway's HEADLESS-1, HEADLESS-2, ... in the order given.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestCommands.h"

struct THeadlessOutput {
  int Width = 1920;  // the mode, in pixels
  int Height = 1080;
  int X = 0;  // the position in the layout, in logical pixels
  int Y = 0;
  int Scale = 1;
  int Transform = 0;  // wl_output.transform: 0-3 turns of 90 degrees, 4-7 the same mirrored
  // "#rrggbb" for a solid colour, else a picture file shown with `fill` (a
  // copy of it in the session's folder, so sway's user can read it; not all
  // of one colour, so that the start sees it come); empty: none (sway's
  // grey).
  std::string Background{};
};

using TSessionCommandResult = TCommandResult;

class THeadlessSway {
 public:
  static constexpr std::chrono::milliseconds kStartTimeout{10000};

  // Starts sway and waits, at most `timeout`, until it has configured its
  // outputs and, for every output with a background, until that background
  // shows (read back with grim: a solid colour everywhere, a picture as
  // soon as the output is no longer of one colour). `extraConfig` is appended to sway's
  // configuration (one command a line).
  explicit THeadlessSway(std::vector<THeadlessOutput> outputs, std::string extraConfig = {},
                         std::chrono::milliseconds timeout = kStartTimeout);
  ~THeadlessSway();
  THeadlessSway(const THeadlessSway&) = delete;
  THeadlessSway& operator=(const THeadlessSway&) = delete;

  bool Running() const { return pid_ > 0 && !display_.empty() && error_.empty(); }
  // Why it did not start (with the end of sway's log); empty when it did.
  const std::string& Error() const { return error_; }

  // The WAYLAND_DISPLAY name (a socket in RuntimeDir()), e.g. "wayland-1".
  const std::string& Display() const { return display_; }
  const std::string& RuntimeDir() const { return runtimeDir_; }
  // The output names in the order given: "HEADLESS-1", ...
  std::vector<std::string> OutputNames() const;
  pid_t Pid() const { return pid_; }

  // Sets WAYLAND_DISPLAY and XDG_RUNTIME_DIR of this process to the session's.
  void Export() const;

  // sway's IPC socket (SWAYSOCK, for swaymsg); empty before sway made it.
  std::string IpcSocket() const;

  // Runs `argv` (no shell; found on PATH) in the session as the test's user
  // (WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK set, so grim and swaymsg work),
  // with `input` on its standard input and its standard output captured
  // (stderr is the test's). Killed after `timeout`.
  TSessionCommandResult Run(
      const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input = {},
      std::chrono::milliseconds timeout = std::chrono::milliseconds(30000)) const;

  // Sends `signal` to sway alone (SIGSTOP to freeze it, SIGKILL to end it
  // at once, as a crash would).
  void Signal(int signal) const;
  // Stops sway and its children (SIGTERM to its process group, SIGKILL
  // after a second) and waits for it; also done by the destructor.
  void Stop();

 private:
  bool Start(std::chrono::milliseconds timeout);
  bool WaitForBackgrounds(std::chrono::steady_clock::time_point deadline);
  std::string LogTail() const;

  std::vector<THeadlessOutput> outputs_;
  std::string extraConfig_;
  std::string folder_;      // the temporary folder: config, log, runtime folder
  std::string runtimeDir_;  // XDG_RUNTIME_DIR, mode 0700, owned by sway's user
  std::string display_;
  pid_t pid_ = -1;
  std::string error_;
};
