#pragma once
// Which way the desktop is captured, decided from what the session offers,
// never from the desktop's name. In this order:
//  - screencopy: wlroots' zwlr_screencopy_manager_v1 in the compositor's
//    registry (sway and the other wlroots compositors);
//  - kwin: KWin's org.kde.KWin.ScreenShot2 object on the session bus (KDE
//    Plasma), with the desktop portal after it for a program KWin does not
//    authorise;
//  - portal: the desktop portal's org.freedesktop.portal.Screenshot (GNOME,
//    and any desktop with a portal).
// FRAMLET_CAPTURE=screencopy|kwin|portal forces one path, without the
// portal after KWin, for tests and for desktops that offer one path badly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TCapturePath { Screencopy, KWin, Portal };

// The variable that forces a path.
constexpr const char* kForcedCaptureVariable = "FRAMLET_CAPTURE";

constexpr const char* kKWinService = "org.kde.KWin";
constexpr const char* kKWinScreenshotPath = "/org/kde/KWin/ScreenShot2";
constexpr const char* kKWinScreenshotInterface = "org.kde.KWin.ScreenShot2";
constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";

// The word FRAMLET_CAPTURE takes for a path ("screencopy", "kwin", "portal").
const char* CapturePathName(TCapturePath path);
// The path a word names; nothing for any other word.
std::optional<TCapturePath> CapturePathNamed(std::string_view word);

struct TCaptureOffers {
  bool Screencopy = false;
  bool KWin = false;
  bool Portal = false;
  // Where no session bus could be reached, why; KWin and Portal are false.
  std::string BusProblem;
  // The compositor's program name, for the messages ("sway"); may be empty.
  std::string CompositorName;
};

// The paths to try, in turn: a later one only when an earlier one is not
// permitted to capture (KWin's NoAuthorized). Empty, with Refusal saying
// why in a sentence that names every missing interface, when none is
// offered or the forced one is not.
struct TCapturePlan {
  std::vector<TCapturePath> Paths;
  std::string Refusal;
};
TCapturePlan ChooseCapturePaths(const TCaptureOffers& offers, std::string_view forced);

// For a message about the portal's failure: the paths before it that the
// session does not offer, e.g. `the compositor "weston" offers no screen
// capture (zwlr_screencopy_manager_v1) and the session bus has no KWin
// screenshot service (org.kde.KWin.ScreenShot2)`; empty when one was.
std::string PathsBeforePortalMissing(const TCaptureOffers& offers);

// Whether the choice needs the session bus asked: not where screencopy is
// offered and nothing else is forced, so a wlroots session never waits for
// a bus.
bool ChoiceNeedsSessionBus(bool screencopyOffered, std::string_view forced);
