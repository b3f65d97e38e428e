#include "LinuxFace.h"

TLinuxFace ChooseLinuxFace(const TFaceRequest& request,
                           const std::function<bool()>& waylandAnswers) {
  if (request.CommandLine) return *request.CommandLine;
  if (request.QtPlatform) {
    const std::string& platform = *request.QtPlatform;
    // "wayland", "wayland-egl", or a list such as "wayland;xcb": the first wins.
    if (platform.rfind("wayland", 0) == 0) return TLinuxFace::Wayland;
    if (platform.rfind("xcb", 0) == 0) return TLinuxFace::X11;
  }
  if (request.WaylandDisplaySet && waylandAnswers()) return TLinuxFace::Wayland;
  return TLinuxFace::X11;
}
