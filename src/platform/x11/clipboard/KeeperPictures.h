#pragma once
// The keeper's two files of one picture, ready before anyone asks: the
// image/bmp file at once (its headers, then the picture's own rows, not
// copied), the image/png file encoded from the start on threads of its own
// (the fast exact PNG, strip by strip), so that a paste never waits for an
// encoding begun by its request, and the keeper's event loop never encodes.

#include <atomic>
#include <thread>

#include "gfx/Bitmap.h"
#include "platform/x11/clipboard/KeeperFile.h"

class TKeeperPictures {
 public:
  // Starts at once; `threads` for the PNG (0: one per core).
  explicit TKeeperPictures(TBitmap picture, unsigned threads = 0);
  // Stops the PNG's encoding within a strip and waits for it.
  ~TKeeperPictures();
  TKeeperPictures(const TKeeperPictures&) = delete;
  TKeeperPictures& operator=(const TKeeperPictures&) = delete;

  const TKeeperFile& Png() const { return png_; }
  const TKeeperFile& Bmp() const { return bmp_; }
  // Readable whenever a file grew, ended or failed; Drain() empties it.
  int WakeFd() const { return wakeFd_; }
  void Drain() const;

 private:
  void EncodePng();

  TBitmap picture_;
  unsigned threads_;
  int wakeFd_;
  TKeeperFile png_;
  TKeeperFile bmp_;
  std::atomic<bool> stop_{false};
  std::thread pngThread_;
};
