#include "app/HelpPageOpener.h"

#include "platform/Dialogs.h"
#include "platform/HelpViewer.h"

THelpPageOpener::THelpPageOpener(IHelpViewer& viewer, IWindowSystem& windows,
                                 IMessageBox& messageBox)
    : viewer_(viewer), windows_(windows), messageBox_(messageBox) {}

THelpPageOpener::~THelpPageOpener() { StopPolling(); }

void THelpPageOpener::Open(const std::string& page, UiLanguage language) {
  StopPolling();
  if (page.empty()) return;
  page_ = page;
  language_ = language;
  if (!viewer_.OpenHelpPage(page)) {
    Tell();
    return;
  }
  timer_ = windows_.SetTimer(PollIntervalMs, [this] { Poll(); });
}

void THelpPageOpener::Poll() {
  switch (viewer_.LastViewerState()) {
    case THelpViewerState::Deciding:
      return;
    case THelpViewerState::Showing:
      StopPolling();
      return;
    case THelpViewerState::Failed:
      // Before the box: its loop runs the timers.
      StopPolling();
      Tell();
      return;
  }
}

void THelpPageOpener::StopPolling() {
  if (timer_ != 0) windows_.KillTimer(timer_);
  timer_ = 0;
}

void THelpPageOpener::Tell() {
  messageBox_.Show(std::string(HelpNotShownText[language_]) + "\r" + page_,
                   std::string(ErrorCaption[language_]),
                   MessageBoxFlags::Ok | MessageBoxFlags::IconWarning);
}
