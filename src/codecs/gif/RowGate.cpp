#include "codecs/gif/RowGate.h"

void TRowGate::Publish(int rows) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_ = rows;
  }
  changed_.notify_one();
}

void TRowGate::Abandon() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }
  changed_.notify_one();
}

int TRowGate::WaitFor(int rows) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return ready_ >= rows || abandoned_; });
  if (ready_ < rows) throw TRowsAbandoned{};
  return ready_;
}
