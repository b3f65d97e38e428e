#include "platform/wayland/WaylandCapturePaths.h"

#include "platform/wayland/WaylandConnection.h"

namespace {

std::string Compositor(const TCaptureOffers& offers) {
  return "the compositor " +
         (offers.CompositorName.empty() ? std::string() : "\"" + offers.CompositorName + "\" ");
}

std::string NoScreencopy(const TCaptureOffers& offers) {
  return Compositor(offers) + "offers no screen capture (" +
         TWaylandConnection::kScreencopyInterface + ")";
}

std::string NoKWin() {
  return std::string("no KWin screenshot service (") + kKWinScreenshotInterface + ")";
}

std::string NoPortal() { return std::string("no desktop portal (") + kPortalService + ")"; }

bool Offered(const TCaptureOffers& offers, TCapturePath path) {
  switch (path) {
    case TCapturePath::Screencopy:
      return offers.Screencopy;
    case TCapturePath::KWin:
      return offers.KWin;
    case TCapturePath::Portal:
      return offers.Portal;
  }
  return false;
}

// Why `path` is not offered, as the end of a sentence.
std::string Missing(const TCaptureOffers& offers, TCapturePath path) {
  if (path == TCapturePath::Screencopy) return NoScreencopy(offers);
  if (!offers.BusProblem.empty()) {
    return offers.BusProblem + ", so " +
           (path == TCapturePath::KWin ? "KWin" : "the desktop portal") + " cannot be asked";
  }
  return "the session bus has " + (path == TCapturePath::KWin ? NoKWin() : NoPortal());
}

}  // namespace

const char* CapturePathName(TCapturePath path) {
  switch (path) {
    case TCapturePath::Screencopy:
      return "screencopy";
    case TCapturePath::KWin:
      return "kwin";
    case TCapturePath::Portal:
      return "portal";
  }
  return "";
}

std::optional<TCapturePath> CapturePathNamed(std::string_view word) {
  for (const TCapturePath path :
       {TCapturePath::Screencopy, TCapturePath::KWin, TCapturePath::Portal}) {
    if (word == CapturePathName(path)) return path;
  }
  return std::nullopt;
}

std::string PathsBeforePortalMissing(const TCaptureOffers& offers) {
  if (offers.Screencopy) return {};
  return NoScreencopy(offers) + (offers.KWin ? "" : " and the session bus has " + NoKWin());
}

bool ChoiceNeedsSessionBus(bool screencopyOffered, std::string_view forced) {
  if (forced.empty()) return !screencopyOffered;
  const std::optional<TCapturePath> path = CapturePathNamed(forced);
  return path && *path != TCapturePath::Screencopy;
}

TCapturePlan ChooseCapturePaths(const TCaptureOffers& offers, std::string_view forced) {
  TCapturePlan plan;
  if (!forced.empty()) {
    const std::optional<TCapturePath> path = CapturePathNamed(forced);
    if (!path) {
      plan.Refusal = std::string(kForcedCaptureVariable) + "=" + std::string(forced) +
                     " names no capture path (screencopy, kwin or portal)";
    } else if (!Offered(offers, *path)) {
      plan.Refusal = std::string(kForcedCaptureVariable) + "=" + std::string(forced) + ": " +
                     Missing(offers, *path);
    } else {
      plan.Paths.push_back(*path);
    }
    return plan;
  }
  if (offers.Screencopy) {
    plan.Paths.push_back(TCapturePath::Screencopy);
  } else {
    if (offers.KWin) plan.Paths.push_back(TCapturePath::KWin);
    if (offers.Portal) plan.Paths.push_back(TCapturePath::Portal);
  }
  if (plan.Paths.empty()) {
    plan.Refusal =
        NoScreencopy(offers) + ", and " +
        (offers.BusProblem.empty()
             ? "the session bus has " + NoKWin() + " and " + NoPortal()
             : offers.BusProblem + ", so neither KWin nor the desktop portal can be asked");
  }
  return plan;
}
