#include "platform/wayland/clipboard/ClipboardPictures.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/linux/services/ClipboardImage.h"

void TGrowingFile::Wake() const {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

void TGrowingFile::Append(std::vector<std::uint8_t>&& part) {
  if (part.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    starts_.push_back(size_);
    size_ += part.size();
    parts_.push_back(std::move(part));
  }
  Wake();
}

void TGrowingFile::Finish() {
  {
    const std::lock_guard lock(mutex_);
    complete_ = true;
  }
  done_.notify_all();
  Wake();
}

void TGrowingFile::Fail() {
  {
    const std::lock_guard lock(mutex_);
    failed_ = true;
  }
  done_.notify_all();
  Wake();
}

TGrowingFile::TView TGrowingFile::From(std::size_t position) const {
  const std::lock_guard lock(mutex_);
  TView view;
  view.Complete = complete_;
  view.Failed = failed_;
  if (position >= size_) return view;
  // The last part that starts at or before the position.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  const std::size_t index = std::size_t(after - starts_.begin()) - 1;
  const std::vector<std::uint8_t>& part = parts_[index];
  const std::size_t offset = position - starts_[index];
  view.Data = part.data() + offset;
  view.Size = part.size() - offset;
  view.Complete = false;  // there is more to take first
  return view;
}

bool TGrowingFile::WaitUntilDone() const {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return complete_ || failed_; });
  return complete_ && !failed_;
}

std::vector<std::uint8_t> TGrowingFile::Bytes() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size_);
  for (const std::vector<std::uint8_t>& part : parts_) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

TClipboardPictures::TClipboardPictures(TBitmap picture, int wakeFd, unsigned threads)
    : picture_(std::move(picture)), threads_(threads), png_(wakeFd), bmp_(wakeFd) {
  pngThread_ = std::thread([this] { EncodePng(); });
  bmpThread_ = std::thread([this] { EncodeBmp(); });
}

TClipboardPictures::~TClipboardPictures() {
  Stop();
  pngThread_.join();
  bmpThread_.join();
}

void TClipboardPictures::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  startBmp_.notify_all();
}

const TGrowingFile& TClipboardPictures::Bmp() {
  {
    const std::lock_guard lock(mutex_);
    bmpWanted_ = true;
  }
  startBmp_.notify_all();
  return bmp_;
}

void TClipboardPictures::EncodePng() {
  try {
    EncodeClipboardPngFast(
        picture_,
        [this](std::vector<std::uint8_t>&& part) {
          if (stop_) return false;
          png_.Append(std::move(part));
          return true;
        },
        threads_);
    if (stop_) png_.Fail();
    else png_.Finish();
  } catch (...) {
    png_.Fail();  // a picture the encoder refuses is a refused paste
  }
  {
    const std::lock_guard lock(mutex_);
    bmpWanted_ = true;
  }
  startBmp_.notify_all();
}

void TClipboardPictures::EncodeBmp() {
  {
    std::unique_lock lock(mutex_);
    startBmp_.wait(lock, [&] { return bmpWanted_ || stop_; });
    if (stop_) {
      lock.unlock();
      bmp_.Fail();
      return;
    }
  }
  try {
    bmp_.Append(EncodeClipboardBmp(picture_));
    bmp_.Finish();
  } catch (...) {
    bmp_.Fail();
  }
}
