// framlet-clipboard-keeper: keeps serving one picture on the X clipboard
// after the program that copied it has ended. Started by TX11Clipboard,
// detached from it: standard input is a memory file holding the picture
// (BitmapTransfer), standard output a pipe on which it reports ownership
// with one byte before it closes it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/linux/services/BitmapTransfer.h"
#include "platform/x11/clipboard/ClipboardKeeper.h"
#include "platform/x11/clipboard/SelectionConnection.h"

namespace {

TBitmap ReadPictureFromStandardInput() { return MapBitmapImage(STDIN_FILENO); }

// The report pipe is closed after the one byte, so the program that waits
// on it never waits for the keeper's whole life.
void ReportOwnership(bool owned) {
  if (owned) {
    const char yes = '1';
    (void)!write(STDOUT_FILENO, &yes, 1);
  }
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
}

}  // namespace

int main() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  try {
    TBitmap picture = ReadPictureFromStandardInput();
    close(STDIN_FILENO);
    TSelectionConnection x;
    if (!x.Connected()) {
      ReportOwnership(false);
      return 1;
    }
    // The encoders start on the mapped picture at once; the clipboard is
    // taken once the PNG is made, so no paste waits for it (the program's
    // files take longer meanwhile).
    TClipboardKeeper keeper(x, std::move(picture));
    const bool owned = keeper.TakeOwnership();
    ReportOwnership(owned);
    if (!owned) return 1;
    keeper.HandOffToManager();
    keeper.Run();
    return 0;
  } catch (const std::exception& error) {
    ReportOwnership(false);
    std::fprintf(stderr, "framlet-clipboard-keeper: %s\n", error.what());
    return 1;
  }
}
