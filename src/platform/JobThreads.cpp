#include "platform/JobThreads.h"

#include <system_error>

TJobThreads::TJobThreads(const std::vector<std::function<void()>>& jobs,
                         std::function<void()> onAllEnded)
    : onAllEnded_(std::move(onAllEnded)), running_(jobs.size()) {
  threads_.reserve(jobs.size());
  const auto run = [this](const std::function<void()>& job) {
    job();
    if (running_.fetch_sub(1) == 1 && onAllEnded_) onAllEnded_();
  };
  std::size_t started = 0;
  try {
    for (; started < jobs.size(); ++started) threads_.emplace_back(run, std::cref(jobs[started]));
  } catch (const std::system_error&) {
    // No thread to be had: the rest run here, one after another.
    for (; started < jobs.size(); ++started) run(jobs[started]);
  }
}

TJobThreads::~TJobThreads() { Join(); }

void TJobThreads::Join() {
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
}
