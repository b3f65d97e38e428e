#pragma once
// One file a keeper serves, made in parts by a thread of its own and served
// once it is complete. A part is the file's own bytes or memory that
// outlives the file (the picture's rows); every part stays where it is
// until the file goes, so a reader may use what From() shows without a
// lock.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class TGrowingFile {
 public:
  TGrowingFile() = default;
  TGrowingFile(const TGrowingFile&) = delete;
  TGrowingFile& operator=(const TGrowingFile&) = delete;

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
  // Waits until the file is complete (true) or has failed.
  bool WaitUntilDone() const;

  struct TView {
    const std::uint8_t* Data = nullptr;  // the bytes from the position asked for...
    std::size_t Size = 0;                // ...up to the end of one part (0: the end)
  };
  TView From(std::size_t position) const;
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
  // The part holding `position` (< the size there); the lock held.
  std::deque<TPart>::const_iterator PartAt(std::size_t position) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable done_;
  std::deque<TPart> parts_;
  TState state_;
};
