#pragma once
// Which display protocol framlet runs on: Wayland where a compositor
// answers at WAYLAND_DISPLAY, else X11. The command line (--x11,
// --wayland) overrides, then QT_QPA_PLATFORM ("wayland...", "xcb") as Qt
// programs honour it.

#include <functional>
#include <optional>
#include <string>

enum class TLinuxFace { X11, Wayland };

struct TFaceRequest {
  std::optional<TLinuxFace> CommandLine;  // --x11 or --wayland
  std::optional<std::string> QtPlatform;  // QT_QPA_PLATFORM, when set
  bool WaylandDisplaySet = false;         // WAYLAND_DISPLAY set and not empty
};

// `waylandAnswers` is asked only when the answer depends on it.
TLinuxFace ChooseLinuxFace(const TFaceRequest& request,
                           const std::function<bool()>& waylandAnswers);
