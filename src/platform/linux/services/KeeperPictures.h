#pragma once
// A clipboard keeper's two files of one picture, made from its start: the
// image/bmp file at once (its headers, then the picture's own rows, not
// copied), the image/png file encoded on threads of its own (the fast exact
// PNG, strip by strip). A keeper offers the picture once WaitForPng says
// so: every paste finds its file whole, and its event loop never encodes.

#include <atomic>
#include <thread>

#include "gfx/Bitmap.h"
#include "platform/linux/services/GrowingFile.h"

class TKeeperPictures {
 public:
  // Starts at once; `threads` for the PNG (0: one per core).
  explicit TKeeperPictures(TBitmap picture, unsigned threads = 0);
  // Stops the PNG's encoding within a strip and waits for it.
  ~TKeeperPictures();
  TKeeperPictures(const TKeeperPictures&) = delete;
  TKeeperPictures& operator=(const TKeeperPictures&) = delete;

  const TGrowingFile& Png() const { return png_; }
  const TGrowingFile& Bmp() const { return bmp_; }
  // Waits until the PNG is made or has failed; false when neither file can
  // be served.
  bool WaitForPng() const;

 private:
  void EncodePng();

  TBitmap picture_;
  unsigned threads_;
  TGrowingFile png_;
  TGrowingFile bmp_;
  std::atomic<bool> stop_{false};
  std::thread pngThread_;
};
