#pragma once
// The worker threads of IWindowSystem::RunBesideLoop, for every backend:
// one thread per job, started at once, joined at the end.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class TJobThreads {
 public:
  // `onAllEnded` runs on the thread of the job that ends last (a backend
  // wakes its waiting loop with it).
  TJobThreads(const std::vector<std::function<void()>>& jobs,
              std::function<void()> onAllEnded = {});
  // Joins what is still running.
  ~TJobThreads();
  TJobThreads(const TJobThreads&) = delete;
  TJobThreads& operator=(const TJobThreads&) = delete;

  bool AllEnded() const { return running_.load() == 0; }
  void Join();

 private:
  std::function<void()> onAllEnded_;
  std::atomic<std::size_t> running_;
  std::vector<std::thread> threads_;
};
