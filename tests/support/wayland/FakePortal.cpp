// framlet-test-portal: a desktop portal's screenshot for tests, on the
// session bus of $DBUS_SESSION_BUS_ADDRESS. It owns
// org.freedesktop.portal.Desktop (org.freedesktop.portal.Screenshot and the
// request's Response signal, as the portal sends them) and
// org.freedesktop.impl.portal.PermissionStore (its Lookup of the
// screenshot permission), so a scenario controls every answer.
//
// Usage: framlet-test-portal [--picture FILE] [--folder DIR] [--response N]
//                            [--uri URI] [--silent] [--permission yes|none]
//                            [--log FILE]
//   --picture FILE   each request gets a fresh copy of FILE in DIR
//                    (default: FILE's folder), screenshot-N.png
//   --response N     the Response code (0 success, 1 cancelled, 2 other)
//   --uri URI        the uri answered instead of a copy's
//   --silent         no Response at all (a portal that hangs)
//   --permission     what Lookup says for the application "" (default yes;
//                    none: the table has no entry, as before the first ask)
//   --log FILE       one line per request: "screenshot TOKEN interactive=B"
// Prints "ready" on stdout once both names are owned; runs until killed.
#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct TOptions {
  std::string Picture;
  std::string Folder;
  unsigned Response = 0;
  std::string Uri;
  bool Silent = false;
  bool Permission = true;
  std::string Log;
};

TOptions options;
unsigned requests = 0;

std::string RequestPath(const char* sender, const std::string& token) {
  std::string name = sender && sender[0] == ':' ? sender + 1 : (sender ? sender : "");
  for (char& character : name) {
    if (character == '.') character = '_';
  }
  return "/org/freedesktop/portal/desktop/request/" + name + "/" + token;
}

std::string CopyPicture() {
  const std::filesystem::path picture(options.Picture);
  const std::filesystem::path folder =
      options.Folder.empty() ? picture.parent_path() : std::filesystem::path(options.Folder);
  const std::filesystem::path copy = folder / ("screenshot-" + std::to_string(requests) + ".png");
  std::filesystem::copy_file(picture, copy, std::filesystem::copy_options::overwrite_existing);
  return "file://" + copy.string();
}

int OnScreenshot(sd_bus_message* message, void*, sd_bus_error*) {
  ++requests;
  const char* parent = nullptr;
  int result = sd_bus_message_read(message, "s", &parent);
  if (result < 0) return result;
  std::string token = "t";
  token += std::to_string(requests);
  int interactive = -1;
  if ((result = sd_bus_message_enter_container(message, 'a', "{sv}")) < 0) return result;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read(message, "s", &key);
    if (std::strcmp(key, "handle_token") == 0) {
      const char* value = nullptr;
      sd_bus_message_read(message, "v", "s", &value);
      token = value;
    } else if (std::strcmp(key, "interactive") == 0) {
      sd_bus_message_read(message, "v", "b", &interactive);
    } else {
      sd_bus_message_skip(message, "v");
    }
    sd_bus_message_exit_container(message);
  }
  if (!options.Log.empty()) {
    std::ofstream(options.Log, std::ios::app)
        << "screenshot " << token << " interactive=" << interactive << "\n";
  }
  const std::string path = RequestPath(sd_bus_message_get_sender(message), token);
  result = sd_bus_reply_method_return(message, "o", path.c_str());
  if (result < 0 || options.Silent) return result;
  sd_bus* bus = sd_bus_message_get_bus(message);
  const std::string uri =
      options.Response != 0 ? "" : (!options.Uri.empty() ? options.Uri : CopyPicture());
  sd_bus_message* signal = nullptr;
  result = sd_bus_message_new_signal(bus, &signal, path.c_str(), "org.freedesktop.portal.Request",
                                     "Response");
  if (result >= 0 && options.Response == 0) {
    result = sd_bus_message_append(signal, "ua{sv}", options.Response, 1, "uri", "s", uri.c_str());
  } else if (result >= 0) {
    result = sd_bus_message_append(signal, "ua{sv}", options.Response, 0);
  }
  if (result >= 0) result = sd_bus_send(bus, signal, nullptr);
  sd_bus_message_unref(signal);
  return result;
}

int OnLookup(sd_bus_message* message, void*, sd_bus_error* error) {
  if (!options.Permission) {
    return sd_bus_error_set(error, "org.freedesktop.portal.Error.NotFound", "No entry");
  }
  sd_bus_message* reply = nullptr;
  int result = sd_bus_message_new_method_return(message, &reply);
  if (result >= 0) result = sd_bus_message_append(reply, "a{sas}", 1, "", 1, "yes");
  if (result >= 0) result = sd_bus_message_append(reply, "v", "y", 0);
  if (result >= 0) result = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return result;
}

const sd_bus_vtable kScreenshot[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Screenshot", "sa{sv}", "o", OnScreenshot, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

const sd_bus_vtable kPermissionStore[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Lookup", "ss", "a{sas}v", OnLookup, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

bool ReadOptions(int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    const bool hasValue = index + 1 < argc;
    if (word == "--silent")
      options.Silent = true;
    else if (word == "--picture" && hasValue)
      options.Picture = argv[++index];
    else if (word == "--folder" && hasValue)
      options.Folder = argv[++index];
    else if (word == "--response" && hasValue)
      options.Response = unsigned(std::atoi(argv[++index]));
    else if (word == "--uri" && hasValue)
      options.Uri = argv[++index];
    else if (word == "--log" && hasValue)
      options.Log = argv[++index];
    else if (word == "--permission" && hasValue)
      options.Permission = std::string(argv[++index]) == "yes";
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ReadOptions(argc, argv)) {
    std::fprintf(stderr,
                 "usage: framlet-test-portal [--picture FILE] [--folder DIR] "
                 "[--response N] [--uri URI] [--silent] [--permission yes|none] [--log FILE]\n");
    return 2;
  }
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) {
    std::fprintf(stderr, "framlet-test-portal: no session bus\n");
    return 1;
  }
  sd_bus_slot* slots[2] = {};
  int result = sd_bus_add_object_vtable(bus, &slots[0], "/org/freedesktop/portal/desktop",
                                        "org.freedesktop.portal.Screenshot", kScreenshot, nullptr);
  if (result >= 0) {
    result = sd_bus_add_object_vtable(
        bus, &slots[1], "/org/freedesktop/impl/portal/PermissionStore",
        "org.freedesktop.impl.portal.PermissionStore", kPermissionStore, nullptr);
  }
  // A stand-in that just ended may still hold the names for a moment.
  for (const char* name :
       {"org.freedesktop.impl.portal.PermissionStore", "org.freedesktop.portal.Desktop"}) {
    for (int attempt = 0; result >= 0; ++attempt) {
      result = sd_bus_request_name(bus, name, 0);
      if (result != -EEXIST || attempt == 100) break;
      usleep(20000);
    }
  }
  if (result < 0) {
    std::fprintf(stderr, "framlet-test-portal: %s\n", std::strerror(-result));
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    result = sd_bus_process(bus, nullptr);
    if (result < 0) return 1;
    if (result > 0) continue;
    if (sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
  }
}
