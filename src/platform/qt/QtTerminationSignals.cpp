#include "platform/qt/QtTerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler, which may only make
// async-signal-safe calls.
volatile sig_atomic_t writeEnd = -1;

void OnSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  if (writeEnd >= 0) (void)!::write(writeEnd, &number, 1);
  errno = saved;
}

}  // namespace

TQtTerminationSignals::TQtTerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  writeEnd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    const bool first = received_ == 0;
    ReadPipe();
    if (first && received_ != 0 && onSignal_) onSignal_();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TQtTerminationSignals::~TQtTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  notifier_.reset();
  if (pipe_[0] < 0) return;
  ReadPipe();  // also one that came after the loop had ended
  writeEnd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
  if (received_ != 0) ::raise(received_);
}

void TQtTerminationSignals::ReadPipe() {
  unsigned char number = 0;
  while (::read(pipe_[0], &number, 1) == 1) {
    if (received_ == 0) received_ = number;
  }
}
