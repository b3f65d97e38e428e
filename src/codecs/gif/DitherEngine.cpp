#include "codecs/gif/DitherEngine.h"

#include "codecs/gif/ColorLookup.h"

void TDitherEngine::DitherRow(const std::uint8_t* pixels, std::uint8_t* indices) {
  if (column_ < 0 || column_ >= width_) return;
  int count = direction_ > 0 ? width_ - column_ : column_ + 1;
  lookup_.LookupPixels(pixels + 3 * column_, indices + column_, count, direction_);
  column_ += direction_ * count;
}

void TDitherEngine::NextLine() {
  direction_ = -direction_;
  column_ = direction_ > 0 ? 0 : width_ - 1;
}
