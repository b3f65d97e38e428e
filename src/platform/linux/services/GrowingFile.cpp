#include "platform/linux/services/GrowingFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

void TGrowingFile::Add(TPart&& part) {
  if (part.Size == 0) return;
  {
    const std::lock_guard lock(mutex_);
    part.Start = state_.Size;
    state_.Size += part.Size;
    parts_.push_back(std::move(part));
    // A deque moves no element it holds: Data stays valid.
    if (!parts_.back().Owned.empty()) parts_.back().Data = parts_.back().Owned.data();
  }
}

void TGrowingFile::Append(std::vector<std::uint8_t>&& part) {
  TPart added;
  added.Size = part.size();
  added.Owned = std::move(part);
  Add(std::move(added));
}

void TGrowingFile::AppendBorrowed(const std::uint8_t* data, std::size_t size) {
  TPart added;
  added.Data = data;
  added.Size = size;
  Add(std::move(added));
}

void TGrowingFile::Finish() {
  {
    const std::lock_guard lock(mutex_);
    state_.Complete = true;
  }
  done_.notify_all();
}

void TGrowingFile::Fail() {
  {
    const std::lock_guard lock(mutex_);
    state_.Failed = true;
  }
  done_.notify_all();
}

TGrowingFile::TState TGrowingFile::State() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

bool TGrowingFile::WaitUntilDone() const {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return state_.Complete || state_.Failed; });
  return state_.Complete && !state_.Failed;
}

std::deque<TGrowingFile::TPart>::const_iterator TGrowingFile::PartAt(std::size_t position) const {
  // The last part that starts at or before the position.
  return std::prev(std::upper_bound(parts_.begin(), parts_.end(), position,
                                    [](std::size_t at, const TPart& p) { return at < p.Start; }));
}

TGrowingFile::TView TGrowingFile::From(std::size_t position) const {
  const std::lock_guard lock(mutex_);
  TView view;
  if (position >= state_.Size) return view;
  const TPart& part = *PartAt(position);
  const std::size_t offset = position - part.Start;
  view.Data = part.Data + offset;
  view.Size = part.Size - offset;
  return view;
}

void TGrowingFile::CopyOut(std::size_t position, std::size_t most,
                           std::vector<std::uint8_t>& into) const {
  into.clear();
  std::unique_lock lock(mutex_);
  if (position >= state_.Size) return;
  const std::size_t total = std::min(most, state_.Size - position);
  // Parts never move or change once added: the copy needs no lock.
  std::vector<std::pair<const std::uint8_t*, std::size_t>> runs;
  auto part = PartAt(position);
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
