#pragma once
// Help on a Linux desktop: the help pages as HTML, one folder per language,
// shown in the user's browser through xdg-open.
//
// The pages are looked for in help/ beside the program (the build tree),
// then in ../share/framlet/help/ from it (an installed program, e.g.
// /usr/bin -> /usr/share/framlet/help), then in framlet/help/ of every
// XDG data folder ($XDG_DATA_DIRS, else /usr/local/share and /usr/share).

#include <string>

#include "platform/HelpViewer.h"

class TLinuxHelpViewer : public IHelpViewer {
 public:
  // `exePath`: the running program (empty: /proc/self/exe). `opener`: the
  // program that shows a page, looked up in PATH unless it holds a slash.
  explicit TLinuxHelpViewer(std::string exePath = {}, std::string opener = "xdg-open");

  // <help folder>/<languageCode>/index.html, the first that exists.
  std::string HelpPagePath(const std::string& languageCode) override;
  // Starts `opener page`, detached.
  bool OpenHelpPage(const std::string& page) override;

 private:
  std::string exePath_;
  std::string opener_;
};
