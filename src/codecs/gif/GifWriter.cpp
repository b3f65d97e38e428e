#include "codecs/gif/GifWriter.h"

#include <algorithm>
#include <cstring>

#include "codecs/gif/GifException.h"

namespace {
[[noreturn]] void RefuseOperation() { throw GIFException("Invalid stream operation"); }
}  // namespace

void TGIFStream::WriteBuffer(const void*, std::size_t) { RefuseOperation(); }
void TGIFStream::ReadBuffer(void*, std::size_t) { RefuseOperation(); }
std::size_t TGIFStream::Read(void*, std::size_t) { RefuseOperation(); }
std::uint64_t TGIFStream::Position() const { RefuseOperation(); }
void TGIFStream::SetPosition(std::uint64_t) { RefuseOperation(); }
std::uint64_t TGIFStream::Size() const { RefuseOperation(); }

void TGIFWriter::WriteBuffer(const void* data, std::size_t count) {
  auto* bytes = static_cast<const std::uint8_t*>(data);
  if (count > 0) pending_ = true;
  while (count > 0) {
    std::size_t chunk = std::min(count, buffer_.size() - fill_);
    std::memcpy(buffer_.data() + fill_, bytes, chunk);
    fill_ += chunk;
    bytes += chunk;
    count -= chunk;
    if (fill_ == buffer_.size()) FlushFullBlock();
  }
}

void TGIFWriter::FlushFullBlock() {
  buffer_[0] = 255;
  output_.WriteBuffer(buffer_.data(), buffer_.size());
  fill_ = 1;
  pending_ = false;
}

void TGIFWriter::Close() {
  if (!pending_) return;
  buffer_[0] = std::uint8_t(fill_ - 1);
  output_.WriteBuffer(buffer_.data(), fill_);
  fill_ = 1;
  pending_ = false;
}
