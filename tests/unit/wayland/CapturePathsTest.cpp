// Which capture path the session's offers choose, and what a session
// without any or a wrong FRAMLET_CAPTURE is told: one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/WaylandCapturePaths.h"

namespace {

using enum TCapturePath;

struct TPathCase {
  const char* Name;
  TCaptureOffers Offers;
  const char* Forced;
  std::vector<TCapturePath> Paths;        // expected
  std::vector<std::string> RefusalNames;  // each must appear in the refusal
};

TCaptureOffers Offers(bool screencopy, bool kwin, bool portal, std::string busProblem = {}) {
  return TCaptureOffers{screencopy, kwin, portal, std::move(busProblem), "weston"};
}

const TPathCase kCases[] = {
    {"wlroots: screencopy alone, whatever the bus has",
     Offers(true, true, true),
     "",
     {Screencopy},
     {}},
    {"KDE: KWin, then the portal for a program KWin does not authorise",
     Offers(false, true, true),
     "",
     {KWin, Portal},
     {}},
    {"KDE without a portal: KWin alone", Offers(false, true, false), "", {KWin}, {}},
    {"GNOME: the portal", Offers(false, false, true), "", {Portal}, {}},
    {"nothing offered: every missing interface named",
     Offers(false, false, false),
     "",
     {},
     {"\"weston\"", "zwlr_screencopy_manager_v1", "org.kde.KWin.ScreenShot2",
      "org.freedesktop.portal.Desktop"}},
    {"no session bus: said, with the screencopy missing",
     Offers(false, false, false, "there is no D-Bus session bus (No such file or directory)"),
     "",
     {},
     {"zwlr_screencopy_manager_v1", "no D-Bus session bus"}},
    {"forced portal beside screencopy", Offers(true, false, true), "portal", {Portal}, {}},
    {"forced kwin: no portal after it", Offers(false, true, true), "kwin", {KWin}, {}},
    {"forced screencopy where KWin has its service",
     Offers(true, true, false),
     "screencopy",
     {Screencopy},
     {}},
    {"forced portal that is missing",
     Offers(true, true, false),
     "portal",
     {},
     {"FRAMLET_CAPTURE=portal", "org.freedesktop.portal.Desktop"}},
    {"forced kwin without a bus",
     Offers(false, false, false, "there is no D-Bus session bus"),
     "kwin",
     {},
     {"FRAMLET_CAPTURE=kwin", "no D-Bus session bus", "KWin"}},
    {"forced screencopy that is missing",
     Offers(false, true, true),
     "screencopy",
     {},
     {"FRAMLET_CAPTURE=screencopy", "zwlr_screencopy_manager_v1"}},
    {"an unknown word, even in capitals of a known one",
     Offers(true, true, true),
     "KWin",
     {},
     {"FRAMLET_CAPTURE=KWin", "screencopy, kwin or portal"}},
};

TEST(CapturePaths, OffersChooseThePathsInOrder) {
  for (const TPathCase& row : kCases) {
    SCOPED_TRACE(row.Name);
    const TCapturePlan plan = ChooseCapturePaths(row.Offers, row.Forced);
    EXPECT_EQ(plan.Paths, row.Paths);
    EXPECT_EQ(plan.Refusal.empty(), !row.Paths.empty()) << plan.Refusal;
    for (const std::string& name : row.RefusalNames) {
      EXPECT_NE(plan.Refusal.find(name), std::string::npos) << plan.Refusal;
    }
  }
}

TEST(CapturePaths, OnlyAChoiceBeyondScreencopyAsksTheBus) {
  EXPECT_FALSE(ChoiceNeedsSessionBus(true, ""));
  EXPECT_FALSE(ChoiceNeedsSessionBus(true, "screencopy"));
  EXPECT_FALSE(ChoiceNeedsSessionBus(false, "screencopy"));  // refused without the bus
  EXPECT_FALSE(ChoiceNeedsSessionBus(false, "nonsense"));
  EXPECT_TRUE(ChoiceNeedsSessionBus(false, ""));
  EXPECT_TRUE(ChoiceNeedsSessionBus(true, "kwin"));
  EXPECT_TRUE(ChoiceNeedsSessionBus(true, "portal"));
}

}  // namespace
