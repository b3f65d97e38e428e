#include "platform/wayland/WaylandCapture.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/wayland/WaylandKWinCapture.h"
#include "platform/wayland/WaylandPortalCapture.h"
#include "platform/wayland/WaylandScreencopyCapture.h"
#include "platform/wayland/WaylandSessionBus.h"

TWaylandCapture::TWaylandCapture(const TWaylandConnection& connection,
                                 std::chrono::milliseconds timeout, std::string forced)
    : connection_(connection),
      timeout_(timeout),
      forced_(std::move(forced)),
      busAddress_(TWaylandSessionBus::AddressFromEnvironment()),
      bounds_(DesktopBounds(connection.Outputs())) {}

TWaylandCapture::~TWaylandCapture() {
  if (thread_.joinable()) thread_.join();
}

std::string TWaylandCapture::ForcedPathFromEnvironment() {
  const char* value = std::getenv(kForcedCaptureVariable);
  return value ? value : "";
}

std::string TWaylandCapture::Refusal() const {
  if (!connection_.Connected()) return connection_.Error();
  if (connection_.Outputs().empty()) return "the compositor shows no output";
  if (ChoiceNeedsSessionBus(connection_.ScreencopyManager() != nullptr, forced_)) return {};
  // Decided without the bus: screencopy, or a forced word that names nothing.
  TCaptureOffers offers;
  offers.Screencopy = connection_.ScreencopyManager() != nullptr;
  offers.CompositorName = connection_.CompositorName();
  return ChooseCapturePaths(offers, forced_).Refusal;
}

void TWaylandCapture::Start() {
  if (thread_.joinable()) return;
  started_ = true;
  succeeded_ = false;
  declined_ = false;
  pathTaken_.reset();
  snapshot_.reset();
  error_ = Refusal();
  if (!error_.empty()) return;
  try {
    thread_ = std::thread([this] { Capture(); });
  } catch (const std::system_error&) {
    Capture();  // no thread to be had: the capture is made now
  }
}

void TWaylandCapture::Capture() {
  try {
    snapshot_.emplace(bounds_.Width(), bounds_.Height(), TPixelFormat::pf32bit);
    CaptureByPlan();
  } catch (const std::exception& failure) {
    error_ = std::string("the capture failed: ") + failure.what();
    succeeded_ = false;
  }
  if (!succeeded_) snapshot_.reset();
}

void TWaylandCapture::CaptureByPlan() {
  TCaptureOffers offers;
  offers.Screencopy = connection_.ScreencopyManager() != nullptr;
  offers.CompositorName = connection_.CompositorName();
  // The bus lives for this capture only, on this thread.
  std::unique_ptr<TWaylandSessionBus> bus;
  if (ChoiceNeedsSessionBus(offers.Screencopy, forced_)) {
    bus = std::make_unique<TWaylandSessionBus>();
    if (!bus->Open(busAddress_)) {
      offers.BusProblem = bus->Error();
    } else {
      offers.KWin =
          forced_ != CapturePathName(TCapturePath::Portal) &&
          bus->ObjectHasInterface(kKWinService, kKWinScreenshotPath, kKWinScreenshotInterface);
      // Behind KWin the portal is asked for only when KWin declines.
      offers.Portal = (offers.KWin && forced_.empty()) || bus->NameAvailable(kPortalService);
    }
  }
  const TCapturePlan plan = ChooseCapturePaths(offers, forced_);
  if (plan.Paths.empty()) {
    error_ = plan.Refusal;
    return;
  }
  std::string notPermitted;
  for (const TCapturePath kind : plan.Paths) {
    if (kind == TCapturePath::Portal && !notPermitted.empty() &&
        !bus->NameAvailable(kPortalService)) {
      break;
    }
    std::unique_ptr<IWaylandCapturePath> path;
    switch (kind) {
      case TCapturePath::Screencopy:
        path = std::make_unique<TScreencopyCapturePath>(connection_, timeout_);
        break;
      case TCapturePath::KWin:
        path = std::make_unique<TKWinCapturePath>(connection_, *bus, timeout_);
        break;
      case TCapturePath::Portal:
        path = std::make_unique<TPortalCapturePath>(connection_, *bus);
        break;
    }
    const TCaptureOutcome outcome = path->Capture(*snapshot_, bounds_);
    const std::string before = notPermitted.empty() ? "" : notPermitted + "; then ";
    switch (outcome.Kind) {
      case TCaptureOutcome::TKind::Captured:
        succeeded_ = true;
        pathTaken_ = kind;
        return;
      case TCaptureOutcome::TKind::NotPermitted:
        notPermitted = before + outcome.Error;
        continue;
      case TCaptureOutcome::TKind::Declined:
        declined_ = true;
        error_ = before + outcome.Error;
        return;
      case TCaptureOutcome::TKind::Failed:
        error_ = before + outcome.Error;
        // The portal came last: what came before it is missing too.
        if (kind == TCapturePath::Portal && forced_.empty() && notPermitted.empty()) {
          error_ = PathsBeforePortalMissing(offers) + "; " + error_;
        }
        return;
    }
  }
  // Every path offered declined this program.
  error_ = notPermitted;
  if (forced_.empty()) {
    error_ += ", and the session bus has no desktop portal (" + std::string(kPortalService) + ")";
  }
}

bool TWaylandCapture::Finish(std::string& error) {
  if (!started_) Start();
  if (thread_.joinable()) thread_.join();
  error = error_;
  return succeeded_;
}

std::optional<TBitmap> TWaylandCapture::TakeSnapshot() {
  std::optional<TBitmap> taken = std::move(snapshot_);
  snapshot_.reset();
  return taken;
}
