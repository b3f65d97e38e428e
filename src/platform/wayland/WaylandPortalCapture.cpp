#include "platform/wayland/WaylandPortalCapture.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/WaylandCapturePaths.h"
#include "platform/wayland/WaylandPortalFile.h"
#include "platform/wayland/WaylandPortalPng.h"

namespace {

constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
constexpr const char* kStoreService = "org.freedesktop.impl.portal.PermissionStore";
constexpr const char* kStorePath = "/org/freedesktop/impl/portal/PermissionStore";

// One request at a time in the whole process.
std::mutex portalRequest;
std::atomic<unsigned> requestCount{0};

std::string Seconds(std::chrono::milliseconds time) {
  const long long tenths = time.count() / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += char('0' + tenths % 10);
  }
  return text += " s";
}

// The Response signal's code and the picture's URI.
struct TResponse {
  std::string Sender;  // the portal's unique name, from its reply
  bool Arrived = false;
  std::uint32_t Code = 0;
  std::string Uri;
  std::string Error;
};

int OnResponse(sd_bus_message* message, void* data, sd_bus_error*) {
  auto& response = *static_cast<TResponse*>(data);
  // Only the portal itself answers the request.
  const char* sender = sd_bus_message_get_sender(message);
  if (response.Arrived || !sender || response.Sender != sender) return 0;
  response.Arrived = true;
  if (sd_bus_message_read(message, "u", &response.Code) < 0 ||
      sd_bus_message_enter_container(message, 'a', "{sv}") < 0) {
    response.Error = "the portal's answer cannot be read";
    return 0;
  }
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_read(message, "s", &key) < 0 ||
        sd_bus_message_peek_type(message, &type, &contents) < 0) {
      break;
    }
    if (std::strcmp(key, "uri") == 0 && contents && std::strcmp(contents, "s") == 0) {
      const char* uri = nullptr;
      if (sd_bus_message_read(message, "v", "s", &uri) >= 0 && uri) response.Uri = uri;
    } else if (sd_bus_message_skip(message, "v") < 0) {
      break;
    }
    sd_bus_message_exit_container(message);
  }
  return 0;
}

// The request's object path as the portal makes it from our name and token.
std::string RequestPath(const std::string& uniqueName, const std::string& token) {
  std::string sender = uniqueName.substr(uniqueName.empty() || uniqueName[0] != ':' ? 0 : 1);
  for (char& character : sender) {
    if (character == '.') character = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Asks the portal to drop a request it has not answered.
void CloseRequest(TWaylandSessionBus& sessionBus, const std::string& path) {
  sd_bus* bus = sessionBus.Bus();
  sd_bus_message* message = nullptr;
  if (sd_bus_message_new_method_call(bus, &message, kPortalService, path.c_str(), kRequestInterface,
                                     "Close") >= 0) {
    sd_bus_message_set_expect_reply(message, 0);
    sd_bus_send(bus, message, nullptr);
    sessionBus.FlushWithin(std::chrono::milliseconds(200));
  }
  sd_bus_message_unref(message);
}

std::timespec Now() {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // File times may lag the clock by a timer tick: a second's grace.
  now.tv_sec -= 1;
  return now;
}

}  // namespace

TPortalCapturePath::TPortalCapturePath(const TWaylandConnection& connection,
                                       TWaylandSessionBus& bus, std::chrono::milliseconds timeout)
    : connection_(connection), bus_(bus), timeout_(timeout) {}

bool TPortalCapturePath::PermissionAsked() {
  sd_bus* bus = bus_.Bus();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const std::uint64_t timeout =
      std::uint64_t(std::chrono::microseconds(TWaylandSessionBus::kQuestionTimeout).count());
  sd_bus_message* message = nullptr;
  int result = sd_bus_message_new_method_call(bus, &message, kStoreService, kStorePath,
                                              kStoreService, "Lookup");
  if (result >= 0) result = sd_bus_message_append(message, "ss", "screenshot", "screenshot");
  if (result >= 0) result = sd_bus_call(bus, message, timeout, &error, &reply);
  sd_bus_message_unref(message);
  const bool noStore =
      result < 0 && (sd_bus_error_has_name(&error, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
                     sd_bus_error_has_name(&error, SD_BUS_ERROR_NAME_HAS_NO_OWNER));
  bool allowed = false;
  // a{sas}: the application ids and their permissions; ours is "".
  if (result >= 0 && sd_bus_message_enter_container(reply, 'a', "{sas}") >= 0) {
    while (sd_bus_message_enter_container(reply, 'e', "sas") > 0) {
      const char* application = nullptr;
      sd_bus_message_read(reply, "s", &application);
      if (sd_bus_message_enter_container(reply, 'a', "s") < 0) break;
      const char* permission = nullptr;
      while (sd_bus_message_read(reply, "s", &permission) > 0) {
        allowed =
            allowed || (application && *application == '\0' && std::strcmp(permission, "yes") == 0);
      }
      sd_bus_message_exit_container(reply);
      sd_bus_message_exit_container(reply);
    }
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  // Without a permission store no portal keeps a permission: none asks.
  return !noStore && !allowed;
}

TCaptureOutcome TPortalCapturePath::Capture(TBitmap& snapshot, const TRect&) {
  const std::lock_guard<std::mutex> oneAtATime(portalRequest);
  const std::chrono::milliseconds timeout = PermissionAsked() ? kDialogTimeout : timeout_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  sd_bus* bus = bus_.Bus();
  const std::string token =
      "framlet_" + std::to_string(getpid()) + "_" + std::to_string(++requestCount);
  std::string path = RequestPath(bus_.UniqueName(), token);
  TResponse response;
  // The signal is subscribed to before the request is made, so that an
  // answer at once is not missed; a portal that names another path (before
  // handle_token existed) gets a second subscription.
  std::vector<sd_bus_slot*> matches(2, nullptr);
  struct TSlots {
    std::vector<sd_bus_slot*>& List;
    ~TSlots() {
      for (sd_bus_slot* slot : List) sd_bus_slot_unref(slot);
    }
  } releaseSlots{matches};
  int result = sd_bus_match_signal(bus, &matches[0], kPortalService, path.c_str(), kRequestInterface,
                                   "Response", OnResponse, &response);
  if (result < 0) {
    return TCaptureOutcome::Failure("the session bus refused to pass the portal's answer: " +
                                    BusErrorText(result));
  }
  sd_bus_message* message = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  result = sd_bus_message_new_method_call(bus, &message, kPortalService, kPortalPath,
                                          kScreenshotInterface, "Screenshot");
  if (result >= 0) {
    result = sd_bus_message_append(message, "sa{sv}", "", 2, "handle_token", "s", token.c_str(),
                                   "interactive", "b", 0);
  }
  const std::timespec requested = Now();
  if (result >= 0) {
    result =
        sd_bus_call(bus, message, TWaylandSessionBus::MicrosecondsUntil(deadline), &error, &reply);
  }
  sd_bus_message_unref(message);
  std::string failure;
  if (result < 0) {
    if (sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_METHOD) ||
        sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_INTERFACE) ||
        sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_OBJECT)) {
      failure =
          std::string("the desktop portal offers no screenshot (") + kScreenshotInterface + ")";
    } else if (result == -ETIMEDOUT) {
      failure = "the desktop portal did not answer within " + Seconds(timeout);
    } else {
      failure = "the desktop portal refused the screenshot: " + BusErrorText(result, &error);
    }
  } else {
    const char* handle = nullptr;
    const char* sender = sd_bus_message_get_sender(reply);
    response.Sender = sender ? sender : "";
    if (sd_bus_message_read(reply, "o", &handle) >= 0 && handle && path != handle) {
      path = handle;
      sd_bus_match_signal(bus, &matches[1], kPortalService, path.c_str(), kRequestInterface,
                          "Response", OnResponse, &response);
    }
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  if (!failure.empty()) return TCaptureOutcome::Failure(failure);

  std::string waitError;
  if (!bus_.ProcessUntil(
          deadline, [&] { return response.Arrived; }, waitError)) {
    CloseRequest(bus_, path);
    if (waitError == TWaylandSessionBus::kNoAnswerInTime) {
      return TCaptureOutcome::Failure("the desktop portal did not deliver a screenshot within " +
                                      Seconds(timeout));
    }
    return TCaptureOutcome::Failure("waiting for the desktop portal failed: " + waitError);
  }
  if (!response.Error.empty()) return TCaptureOutcome::Failure(response.Error);
  if (response.Code == 1 || response.Code == 2) {
    return {TCaptureOutcome::TKind::Declined,
            "the desktop did not allow the screenshot (the portal's request was refused or "
            "its dialog closed)"};
  }
  if (response.Code != 0) {
    return TCaptureOutcome::Failure("the desktop portal ended the screenshot with response " +
                                    std::to_string(response.Code));
  }
  const std::optional<std::string> file = LocalPathOfFileUri(response.Uri);
  if (!file) {
    return TCaptureOutcome::Failure("the desktop portal named no local file but \"" + response.Uri +
                                    "\"");
  }
  std::vector<std::uint8_t> bytes;
  bool removed = false;
  std::string fileError;
  if (!TakePortalFile(*file, requested, bytes, removed, fileError)) {
    return TCaptureOutcome::Failure(fileError);
  }
  std::string decodeError;
  if (!DecodePortalPng(bytes, connection_.Outputs(), snapshot, decodeError)) {
    return TCaptureOutcome::Failure(decodeError);
  }
  return TCaptureOutcome::Done();
}
