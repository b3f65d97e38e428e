#include "codecs/gif/GifDataBuffer.h"

#include <algorithm>
#include <cstring>

void TGIFDataBuffer::WriteBuffer(const void* data, std::size_t count) {
  auto* bytes = static_cast<const std::uint8_t*>(data);
  while (count > 0) {
    std::size_t used = bytes_ % BlockSize;
    if (used == 0 && bytes_ / BlockSize == blocks_.size())
      blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize));
    const std::size_t piece = std::min(count, BlockSize - used);
    std::memcpy(blocks_.back().get() + used, bytes, piece);
    bytes_ += piece;
    bytes += piece;
    count -= piece;
  }
}

void TGIFDataBuffer::WriteTo(TStream& output) const {
  std::size_t left = bytes_;
  for (const auto& block : blocks_) {
    const std::size_t piece = std::min(left, BlockSize);
    output.WriteBuffer(block.get(), piece);
    left -= piece;
  }
}
