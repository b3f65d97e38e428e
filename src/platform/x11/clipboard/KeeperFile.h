#pragma once
// One file the keeper serves, made in parts by a thread of its own while
// requestors take pieces of what is there. A part is the file's own bytes
// or memory that outlives the file (the picture's rows); every part stays
// where it is until the file goes.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class TKeeperFile {
 public:
  // `wakeFd` (an eventfd, or -1) is counted up whenever the file grows,
  // ends or fails, so that an event loop polling it learns of new bytes.
  explicit TKeeperFile(int wakeFd = -1) : wakeFd_(wakeFd) {}
  TKeeperFile(const TKeeperFile&) = delete;
  TKeeperFile& operator=(const TKeeperFile&) = delete;

  void Append(std::vector<std::uint8_t>&& part);
  void AppendBorrowed(const std::uint8_t* data, std::size_t size);
  void Finish();  // all of it is there
  void Fail();    // it will never be complete

  struct TState {
    std::size_t Size = 0;   // bytes there so far
    bool Complete = false;  // Size is the file's size
    bool Failed = false;
  };
  TState State() const;
  // Copies up to `most` bytes from `position` on, as far as they are there,
  // into `into` (replacing what it held).
  void CopyOut(std::size_t position, std::size_t most, std::vector<std::uint8_t>& into) const;

 private:
  struct TPart {
    std::vector<std::uint8_t> Owned;
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Start = 0;  // its position in the file
  };
  void Add(TPart&& part);
  void Wake() const;

  mutable std::mutex mutex_;
  std::deque<TPart> parts_;
  TState state_;
  int wakeFd_;
};
