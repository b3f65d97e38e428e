#include "platform/linux/services/KeeperPictures.h"

#include <exception>

#include "platform/linux/services/ClipboardImage.h"

TKeeperPictures::TKeeperPictures(TBitmap picture, unsigned threads)
    : picture_(std::move(picture)),
      threads_(threads) {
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
}

bool TKeeperPictures::WaitForPng() const {
  return png_.WaitUntilDone() || !bmp_.State().Failed;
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
