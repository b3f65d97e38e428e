#pragma once
// The keeper's two files of one picture, image/png and image/bmp, made on
// threads of their own from the moment the keeper starts, so that a first
// paste waits little longer than a later one; a paste reads a file while it
// is still being made (TGrowingFile). The PNG comes first (what programs
// paste); the BMP follows it, or starts at once when asked for first.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "gfx/Bitmap.h"

// A file written in parts by one thread and read by another as it grows.
// Every part stays where it is until the file goes, so a reader may use the
// bytes From() gives without a lock.
class TGrowingFile {
 public:
  // `wakeFd` (an eventfd, or -1) gets a count whenever the file grows or
  // ends, so that an event loop polling it sees new bytes.
  explicit TGrowingFile(int wakeFd = -1) : wakeFd_(wakeFd) {}

  void Append(std::vector<std::uint8_t>&& part);
  void Finish();  // all of it is there
  void Fail();    // it will never be complete

  struct TView {
    const std::uint8_t* Data = nullptr;  // the bytes from the position asked for...
    std::size_t Size = 0;                // ...up to the end of one part
    bool Complete = false;               // nothing comes after what is there
    bool Failed = false;
  };
  TView From(std::size_t position) const;
  // The whole file once complete (waits for it); nothing when it failed.
  bool WaitUntilDone() const;
  std::vector<std::uint8_t> Bytes() const;

 private:
  void Wake() const;

  mutable std::mutex mutex_;
  mutable std::condition_variable done_;
  std::deque<std::vector<std::uint8_t>> parts_;
  std::vector<std::size_t> starts_;  // each part's position in the file
  std::size_t size_ = 0;
  bool complete_ = false;
  bool failed_ = false;
  int wakeFd_;
};

class TClipboardPictures {
 public:
  // Starts encoding `picture` at once on `threads` threads for the PNG
  // (0: one per core) and one for the BMP. `wakeFd` as for TGrowingFile.
  explicit TClipboardPictures(TBitmap picture, int wakeFd = -1, unsigned threads = 0);
  // Stops the encoders (within a strip or a megabyte) and waits for them.
  ~TClipboardPictures();
  TClipboardPictures(const TClipboardPictures&) = delete;
  TClipboardPictures& operator=(const TClipboardPictures&) = delete;

  const TGrowingFile& Png() const { return png_; }
  // The BMP, started now if the PNG is not done yet.
  const TGrowingFile& Bmp();
  void Stop();

 private:
  void EncodePng();
  void EncodeBmp();

  TBitmap picture_;
  unsigned threads_;
  TGrowingFile png_;
  TGrowingFile bmp_;
  std::mutex mutex_;
  std::condition_variable startBmp_;
  bool bmpWanted_ = false;
  std::atomic<bool> stop_{false};
  std::thread pngThread_;
  std::thread bmpThread_;
};
