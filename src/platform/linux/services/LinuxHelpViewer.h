#pragma once
// Help on a Linux desktop: the help pages as HTML, one folder per language,
// shown in the user's browser through xdg-open.
//
// The pages are looked for in help/ beside the program (the build tree),
// then in ../share/framlet/help/ from it (an installed program, e.g.
// /usr/bin -> /usr/share/framlet/help), then in framlet/help/ of every
// XDG data folder ($XDG_DATA_DIRS, else /usr/local/share and /usr/share).
//
// xdg-open hands the page to the desktop's opener or runs a browser itself,
// which may stay in the foreground for as long as it shows the page. It
// fails at once where it finds no way to show it; so an opener that ends
// unsuccessfully within the decision time did not show the page, and one
// that runs longer did.

#include <chrono>
#include <memory>
#include <string>

#include "platform/HelpViewer.h"

class TLinuxHelpViewer : public IHelpViewer {
 public:
  static constexpr std::chrono::milliseconds DefaultDecisionTime{10000};

  // `exePath`: the running program (empty: /proc/self/exe). `opener`: the
  // program that shows a page, looked up in PATH unless it holds a slash.
  explicit TLinuxHelpViewer(std::string exePath = {}, std::string opener = "xdg-open",
                            std::chrono::milliseconds decisionTime = DefaultDecisionTime);
  ~TLinuxHelpViewer() override;

  // <help folder>/<languageCode>/index.html, the first that exists.
  std::string HelpPagePath(const std::string& languageCode) override;
  // Starts `opener page`, detached.
  bool OpenHelpPage(const std::string& page) override;
  // Failed when the opener could not be started or ended unsuccessfully
  // (or by a signal) within the decision time.
  THelpViewerState LastViewerState() override;

 private:
  struct TOpenerRun;

  std::string exePath_;
  std::string opener_;
  std::chrono::milliseconds decisionTime_;
  // Shared with the thread that reaps the opener, which may outlive us.
  std::shared_ptr<TOpenerRun> lastRun_;
  bool lastStartFailed_ = false;
};
