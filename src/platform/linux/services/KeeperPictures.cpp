#include "platform/linux/services/KeeperPictures.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <exception>

#include "platform/linux/services/ClipboardImage.h"

TKeeperPictures::TKeeperPictures(TBitmap picture, unsigned threads)
    : picture_(std::move(picture)),
      threads_(threads),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      png_(wakeFd_),
      bmp_(wakeFd_) {
  try {
    TClipboardBmpParts parts = ClipboardBmpParts(picture_);
    bmp_.Append(std::move(parts.Headers));
    bmp_.AppendBorrowed(parts.RowsAt, parts.Rows);
    bmp_.Finish();
  } catch (const std::exception&) {
    bmp_.Fail();  // a picture BMP cannot hold is a refused paste
  }
  pngThread_ = std::thread([this] { EncodePng(); });
}

TKeeperPictures::~TKeeperPictures() {
  stop_ = true;
  pngThread_.join();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool TKeeperPictures::WaitForPng() const {
  return png_.WaitUntilDone() || !bmp_.State().Failed;
}

void TKeeperPictures::Drain() const {
  std::uint64_t count = 0;
  while (wakeFd_ >= 0 && ::read(wakeFd_, &count, sizeof count) == sizeof count) {
  }
}

void TKeeperPictures::EncodePng() {
  try {
    EncodeClipboardPngFast(
        picture_,
        [this](std::vector<std::uint8_t>&& part) {
          if (stop_) return false;
          png_.Append(std::move(part));
          return true;
        },
        threads_);
    if (stop_) {
      png_.Fail();
    } else {
      png_.Finish();
    }
  } catch (const std::exception&) {
    png_.Fail();  // a picture the encoder refuses is a refused paste
  }
}
