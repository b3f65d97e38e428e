// One screenshot of the whole desktop the way a desktop's own tools ask for
// it, timed from connecting to the session bus to having the pixels:
//   DesktopShot portal           the desktop portal's Screenshot request,
//                                non-interactive, until its Response (the
//                                file is removed)
//   DesktopShot kwin OUTPUT...   KWin's ScreenShot2 CaptureScreen of each
//                                output, all at once, until every pipe ends
// Prints the milliseconds. Not a test: the peer of scripts/measure-desktops.
#include <fcntl.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool responded = false;
std::string uri;

int OnResponse(sd_bus_message* message, void*, sd_bus_error*) {
  unsigned code = 1;
  sd_bus_message_read(message, "u", &code);
  sd_bus_message_enter_container(message, 'a', "{sv}");
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read(message, "s", &key);
    if (std::strcmp(key, "uri") == 0) {
      const char* value = nullptr;
      sd_bus_message_read(message, "v", "s", &value);
      uri = value;
    } else {
      sd_bus_message_skip(message, "v");
    }
    sd_bus_message_exit_container(message);
  }
  responded = code == 0;
  if (code != 0) std::fprintf(stderr, "DesktopShot: response %u\n", code);
  return 0;
}

bool Portal(sd_bus* bus) {
  const char* unique = nullptr;
  sd_bus_get_unique_name(bus, &unique);
  std::string sender = unique + 1;
  for (char& c : sender) c = c == '.' ? '_' : c;
  const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/shot";
  sd_bus_match_signal(bus, nullptr, "org.freedesktop.portal.Desktop", path.c_str(),
                      "org.freedesktop.portal.Request", "Response", OnResponse, nullptr);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  if (sd_bus_call_method(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                         "org.freedesktop.portal.Screenshot", "Screenshot", &error, nullptr,
                         "sa{sv}", "", 2, "handle_token", "s", "shot", "interactive", "b", 0) < 0) {
    std::fprintf(stderr, "DesktopShot: %s\n", error.message);
    return false;
  }
  while (!responded && uri.empty()) {
    if (sd_bus_process(bus, nullptr) > 0) continue;
    if (sd_bus_wait(bus, 10'000'000) <= 0) return false;
  }
  if (uri.rfind("file://", 0) == 0) unlink(uri.c_str() + 7);
  return responded;
}

bool KWin(sd_bus* bus, const std::vector<std::string>& outputs) {
  std::vector<int> pipes;
  int replies = 0;
  for (const std::string& output : outputs) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pipes.push_back(fds[0]);
    sd_bus_message* message = nullptr;
    sd_bus_message_new_method_call(bus, &message, "org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                   "org.kde.KWin.ScreenShot2", "CaptureScreen");
    sd_bus_message_append(message, "sa{sv}h", output.c_str(), 2, "include-cursor", "b", 0,
                          "native-resolution", "b", 1, fds[1]);
    sd_bus_call_async(
        bus, nullptr, message,
        [](sd_bus_message* reply, void* data, sd_bus_error*) {
          if (sd_bus_message_is_method_error(reply, nullptr)) {
            std::fprintf(stderr, "DesktopShot: %s\n", sd_bus_message_get_error(reply)->message);
          }
          ++*static_cast<int*>(data);
          return 0;
        },
        &replies, 10'000'000);
    sd_bus_message_unref(message);
    close(fds[1]);
  }
  std::vector<char> buffer(1 << 20);
  std::size_t open = pipes.size();
  while (open > 0 || replies < int(outputs.size())) {
    while (sd_bus_process(bus, nullptr) > 0) {
    }
    std::vector<pollfd> fds{{sd_bus_get_fd(bus), short(sd_bus_get_events(bus)), 0}};
    for (int fd : pipes) {
      if (fd >= 0) fds.push_back({fd, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), 10000) <= 0) return false;
    for (std::size_t index = 1; index < fds.size(); ++index) {
      if (!fds[index].revents) continue;
      if (read(fds[index].fd, buffer.data(), buffer.size()) <= 0) {
        for (int& fd : pipes) {
          if (fd == fds[index].fd) fd = (close(fd), -1);
        }
        --open;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const auto start = std::chrono::steady_clock::now();
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return 1;
  const bool done = std::strcmp(argv[1], "portal") == 0
                        ? Portal(bus)
                        : KWin(bus, std::vector<std::string>(argv + 2, argv + argc));
  if (!done) return 1;
  std::printf(
      "%.1f\n",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  sd_bus_unref(bus);
  return 0;
}
