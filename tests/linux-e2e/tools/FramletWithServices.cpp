// framlet as the Linux backend and its services make it: the backend's
// platform with the X11 clipboard (and its keeper), PulseAudio's sounds and
// help in the browser in place of the backend's stand-ins. The scenarios
// that need the services run it while framlet itself is built without them.
#include <cstdio>
#include <exception>

#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/services/LinuxClipboard.h"
#include "platform/linux/services/LinuxHelpViewer.h"
#include "platform/linux/services/LinuxSound.h"
#include "surface/FramletWindows.h"

int main() {
  if (!TXcbConnection::DisplayAvailable()) {
    std::fprintf(stderr, "framlet: no X11 display\n");
    return 1;
  }
  try {
    // Named as the program is, so its windows carry framlet's class.
    TLinuxPlatform backend("framlet");
    const TPlatform& base = backend.Platform();
    TLinuxClipboard clipboard(FRAMLET_CLIPBOARD_KEEPER);
    TLinuxSound sound;
    TLinuxHelpViewer helpViewer(FRAMLET_PROGRAM);  // the help pages beside framlet
    TPlatform platform{base.Screen,     base.Mouse,         base.Cursor,      clipboard,
                       sound,           base.Registry,      base.Environment, base.Locale,
                       base.FileSystem, base.Processes,     base.MessageBox,  base.FolderBrowser,
                       base.Clock,      base.Windows,       base.PathRules,   &helpViewer};
    TFramletRun run(platform);
    TFramletWindows windows(run);
    RunFramlet(run, windows);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "framlet: %s\n", error.what());
    return 1;
  }
}
