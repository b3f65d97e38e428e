#pragma once
// A desktop's own way of showing the program's help: pages it finds and a
// viewer it starts. Windows has none: there the help is a .chm file in the
// program folder, opened with the command registered for .chm files (the
// simulated desktop keeps that rule too). A platform that has one sets
// TPlatform::HelpViewer.

#include <cstdint>
#include <string>

// What became of the viewer started last.
enum class THelpViewerState : std::uint8_t {
  Deciding,  // it runs and may still find that it cannot show the page
  Showing,   // it took the page, or nothing says otherwise
  Failed,    // it ended unsuccessfully while deciding: the page is not shown
};

class IHelpViewer {
 public:
  virtual ~IHelpViewer() = default;
  // The help's start page in the language `languageCode` ("en", "de");
  // empty when that help is not installed.
  virtual std::string HelpPagePath(const std::string& languageCode) = 0;
  // Shows `page` without waiting for the viewer. The page reaches the
  // viewer as one argument, never through a shell, so no page name can
  // change what runs. False when no viewer could be started.
  virtual bool OpenHelpPage(const std::string& page) = 0;
  // What became of the viewer the last OpenHelpPage started; asked again
  // while Deciding. A viewer that tells no more than its start is Showing.
  virtual THelpViewerState LastViewerState() { return THelpViewerState::Showing; }
};
