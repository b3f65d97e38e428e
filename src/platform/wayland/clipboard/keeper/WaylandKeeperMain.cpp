// framlet-wayland-clipboard-keeper: keeps serving one picture as the
// Wayland selection after the program that copied it has ended. Started by
// TWaylandClipboard, detached from it (a session of its own, no terminal,
// its error output on /dev/null): standard input is a memory file holding
// the picture (BitmapTransfer), standard output a pipe on which it reports
// with one byte that the compositor has its selection, before it closes it.
// It ends when another program takes the clipboard or the compositor ends.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "platform/linux/services/BitmapTransfer.h"
#include "platform/wayland/clipboard/WaylandClipboardKeeper.h"

namespace {

// The report pipe is closed after the one byte, so the program that waits
// on it never waits for the keeper's whole life.
void Report(bool selected) {
  if (selected) {
    const char yes = '1';
    (void)!write(STDOUT_FILENO, &yes, 1);
  }
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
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
    // The encoders start on the mapped picture before the compositor is
    // even asked, and the selection is offered once the PNG is made: no
    // paste waits for it (the program's files take longer meanwhile), and
    // the BMP follows on its thread.
    TWaylandClipboardKeeper keeper(MapBitmapImage(STDIN_FILENO));
    close(STDIN_FILENO);  // the mapping holds the pixels
    const bool selected = keeper.Connect() && keeper.TakeSelection();
    Report(selected);
    if (!selected) return 1;
    keeper.Run();
    return 0;
  } catch (const std::exception& error) {
    Report(false);
    std::fprintf(stderr, "%s: %s\n", "framlet-wayland-clipboard-keeper", error.what());
    return 1;
  }
}
