#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to end, handled in the event loop
// (a self-pipe read by a socket notifier): the files a grab is writing are
// finished first (the loop handles nothing but paints while they are
// written), the windows close and the program ends normally. Whoever sent
// the signal still sees the program end by it: the signal is raised again
// with its default action once the program is through.

#include <QSocketNotifier>

#include <functional>
#include <memory>

class TQtTerminationSignals {
 public:
  // Handles the signals from now on; `onSignal` runs in the event loop.
  explicit TQtTerminationSignals(std::function<void()> onSignal);
  // Gives the signals their default actions back; a signal that came raises
  // itself again (the process ends by it).
  ~TQtTerminationSignals();
  TQtTerminationSignals(const TQtTerminationSignals&) = delete;
  TQtTerminationSignals& operator=(const TQtTerminationSignals&) = delete;

  // The first signal that came, 0 for none.
  int Received() const { return received_; }

 private:
  void ReadPipe();

  std::function<void()> onSignal_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  int received_ = 0;
};
