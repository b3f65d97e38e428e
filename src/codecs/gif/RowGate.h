#pragma once
// Rows of a frame's indices handed from the thread that writes them to the
// thread that compresses them: the writer announces how many rows from the
// top are final, the reader waits until the row it needs is among them.

#include <condition_variable>
#include <mutex>

// Raised in the reader when the writer gave up before the row it waits for.
struct TRowsAbandoned {};

class TRowGate {
 public:
  // Rows [0, rows) are final; never less than announced before.
  void Publish(int rows);
  // The writer stops: no more rows come.
  void Abandon();
  // The number of final rows once it reaches `rows`; raises TRowsAbandoned
  // when the writer stops short of it.
  int WaitFor(int rows);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int ready_ = 0;
  bool abandoned_ = false;
};
