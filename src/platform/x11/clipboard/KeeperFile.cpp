#include "platform/x11/clipboard/KeeperFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

void TKeeperFile::Wake() const {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

void TKeeperFile::Add(TPart&& part) {
  if (part.Size == 0) return;
  {
    const std::lock_guard lock(mutex_);
    part.Start = state_.Size;
    state_.Size += part.Size;
    parts_.push_back(std::move(part));
    // A deque moves no element it holds: Data stays valid.
    if (!parts_.back().Owned.empty()) parts_.back().Data = parts_.back().Owned.data();
  }
  Wake();
}

void TKeeperFile::Append(std::vector<std::uint8_t>&& part) {
  TPart added;
  added.Size = part.size();
  added.Owned = std::move(part);
  Add(std::move(added));
}

void TKeeperFile::AppendBorrowed(const std::uint8_t* data, std::size_t size) {
  TPart added;
  added.Data = data;
  added.Size = size;
  Add(std::move(added));
}

void TKeeperFile::Finish() {
  {
    const std::lock_guard lock(mutex_);
    state_.Complete = true;
  }
  Wake();
}

void TKeeperFile::Fail() {
  {
    const std::lock_guard lock(mutex_);
    state_.Failed = true;
  }
  Wake();
}

TKeeperFile::TState TKeeperFile::State() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

void TKeeperFile::CopyOut(std::size_t position, std::size_t most,
                          std::vector<std::uint8_t>& into) const {
  into.clear();
  std::unique_lock lock(mutex_);
  if (position >= state_.Size) return;
  // The part that holds the position, then the ones after it.
  auto part = std::upper_bound(parts_.begin(), parts_.end(), position,
                               [](std::size_t at, const TPart& p) { return at < p.Start; });
  --part;
  const std::size_t total = std::min(most, state_.Size - position);
  // Parts never move or change once added: the copy needs no lock.
  std::vector<std::pair<const std::uint8_t*, std::size_t>> runs;
  for (std::size_t left = total; left > 0; ++part) {
    const std::size_t offset = position > part->Start ? position - part->Start : 0;
    const std::size_t take = std::min(left, part->Size - offset);
    runs.emplace_back(part->Data + offset, take);
    left -= take;
  }
  lock.unlock();
  into.resize(total);
  std::size_t at = 0;
  for (const auto& [data, size] : runs) {
    std::memcpy(into.data() + at, data, size);
    at += size;
  }
}
