#pragma once
// The help page shown in the desktop's own viewer, never silently lost:
// when the viewer cannot be started, or ends unsuccessfully while it still
// decides, the user is told once, in the program's language, where the
// page lies, so it can be opened by hand.

#include <string>

#include "lang/LanguageTexts.h"
#include "platform/WindowSystem.h"

class IHelpViewer;
class IMessageBox;

class THelpPageOpener {
 public:
  // How often a deciding viewer is asked again.
  static constexpr unsigned PollIntervalMs = 100;

  THelpPageOpener(IHelpViewer& viewer, IWindowSystem& windows, IMessageBox& messageBox);
  ~THelpPageOpener();
  THelpPageOpener(const THelpPageOpener&) = delete;
  THelpPageOpener& operator=(const THelpPageOpener&) = delete;

  // Shows `page`; nothing for an empty page (help not installed). A page
  // opened while the last one is still deciding takes its place.
  void Open(const std::string& page, UiLanguage language);

 private:
  void Poll();
  void StopPolling();
  void Tell();

  IHelpViewer& viewer_;
  IWindowSystem& windows_;
  IMessageBox& messageBox_;
  std::string page_;
  UiLanguage language_ = LanguageEnglish;
  TTimerId timer_ = 0;
};
