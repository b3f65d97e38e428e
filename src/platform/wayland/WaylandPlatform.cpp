#include "platform/wayland/WaylandPlatform.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

#include "platform/Dialogs.h"

namespace {

// Before any pointer event the pointer's place is unknown on Wayland: the
// middle of the first output stands for it.
TPoint MiddleOfFirstOutput(const TWaylandConnection& connection) {
  if (connection.Outputs().empty()) return TPoint{};
  const TRect desktop = connection.Outputs().front().Desktop;
  return TPoint{desktop.Left + desktop.Width() / 2, desktop.Top + desktop.Height() / 2};
}

int LargestScale(const TWaylandConnection& connection) { return DesktopScale(connection.Outputs()); }

}  // namespace

TWaylandPlatform::TWaylandPlatform(const char* programName)
    : screen_(connection_),
      earlyWork_(screen_, pathRules_),
      protocol_(connection_.Outputs()),
      windows_(programName, protocol_),
      mouse_(MiddleOfFirstOutput(connection_), windows_.DesktopMap()),
      cursor_(mouse_, LargestScale(connection_)),
      clipboard_(connection_.Offers("zwlr_data_control_manager_v1")
                     ? static_cast<IClipboard&>(keeperClipboard_)
                     : static_cast<IClipboard&>(toolkitClipboard_)),
      locale_(environment_),
      platform_{screen_,     mouse_,         cursor_, clipboard_,  sound_,
                registry_,   environment_,   locale_, fileSystem_, processes_,
                messageBox_, folderBrowser_, clock_,  windows_,    pathRules_} {
  platform_.HelpViewer = &helpViewer_;
  EndWhenAnOutputGoes();
}

std::string TWaylandPlatform::CaptureProblem() {
  if (!connection_.Connected()) return "cannot talk to the Wayland compositor: " + connection_.Error();
  if (std::string refusal = screen_.CaptureRefusal(); !refusal.empty()) return refusal;
  std::string error;
  if (!screen_.CaptureFinished(error)) return error;
  return {};
}

void TWaylandPlatform::ShowRefusal(const std::string& text) {
  messageBox_.Show(text, "Framlet", MessageBoxFlags::IconError | MessageBoxFlags::Ok);
}

void TWaylandPlatform::FinishClipboard() {
  if (&clipboard_ == &toolkitClipboard_) toolkitClipboard_.WaitUntilTaken();
}

void TWaylandPlatform::EndWhenAnOutputGoes() {
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, [](QScreen* screen) {
    std::fprintf(stderr, "framlet: the output \"%s\" went away while the desktop was frozen.\n",
                 qPrintable(screen->name()));
    std::fflush(stderr);
    // Files are written only while the loop handles nothing but paints,
    // never while it handles this: no file is half made now.
    std::_Exit(1);
  });
}
