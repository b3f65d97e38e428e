#include "codecs/input/InputFile.h"

#include <algorithm>
#include <cstring>

#include "codecs/input/InputError.h"

namespace {

// Large enough for few reads, small enough to stay in the cache while the
// pixels it holds are converted; twice a block, so that with a row's rest
// kept at the front a whole block still fits behind it.
constexpr std::size_t kBufferSize = 128 * 1024;

std::string TruncatedText(const char* what) { return std::string("truncated ") + what; }

// How much to ask for when `room` bytes are free: whole blocks where it can.
// A block is as large as the file stream's own buffer (64 KB), since the C
// library reads a smaller request, and any rest, through that buffer: one
// more copy of every byte.
constexpr std::size_t kBlockSize = 64 * 1024;
std::size_t RequestFor(std::size_t room) {
  return room >= kBlockSize ? room / kBlockSize * kBlockSize : room;
}

}  // namespace

TInputFile::TInputFile(TStream& file)
    : file_(file),
      size_(file.Size()),
      buffer_(new std::uint8_t[kBufferSize]),
      capacity_(kBufferSize) {}

bool TInputFile::Refill() {
  bufferBegin_ = 0;
  try {
    bufferEnd_ = file_.Read(buffer_.get(), RequestFor(capacity_));
  } catch (const EStreamError&) {
    throw EInputImage("cannot read the file");
  }
  return bufferEnd_ > 0;
}

void TInputFile::BufferAtLeast(std::size_t count, const char* what) {
  const std::size_t buffered = bufferEnd_ - bufferBegin_;
  if (count > capacity_) {
    std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[count]);
    std::memcpy(larger.get(), buffer_.get() + bufferBegin_, buffered);
    buffer_ = std::move(larger);
    capacity_ = count;
  } else {
    std::memmove(buffer_.get(), buffer_.get() + bufferBegin_, buffered);
  }
  bufferBegin_ = 0;
  bufferEnd_ = buffered;
  while (bufferEnd_ < count) {
    std::size_t got = 0;
    try {
      got = file_.Read(buffer_.get() + bufferEnd_, RequestFor(capacity_ - bufferEnd_));
    } catch (const EStreamError&) {
      throw EInputImage("cannot read the file");
    }
    if (got == 0) {
      throw EInputImage(TruncatedText(what));  // the file shrank while being read
    }
    bufferEnd_ += got;
  }
}

int TInputFile::NextByte() {
  if (bufferBegin_ == bufferEnd_ && !Refill()) {
    return -1;
  }
  ++position_;
  return buffer_[bufferBegin_++];
}

std::size_t TInputFile::Peek(void* data, std::size_t count) {
  count = std::min<std::size_t>(count, 16);
  if (bufferEnd_ - bufferBegin_ < count) {
    // Keep what is buffered and append more behind it.
    std::memmove(buffer_.get(), buffer_.get() + bufferBegin_, bufferEnd_ - bufferBegin_);
    bufferEnd_ -= bufferBegin_;
    bufferBegin_ = 0;
    try {
      bufferEnd_ += file_.Read(buffer_.get() + bufferEnd_, RequestFor(capacity_ - bufferEnd_));
    } catch (const EStreamError&) {
      throw EInputImage("cannot read the file");
    }
  }
  count = std::min(count, bufferEnd_ - bufferBegin_);
  std::memcpy(data, buffer_.get() + bufferBegin_, count);
  return count;
}

void TInputFile::Read(void* data, std::size_t count, const char* what) {
  if (count > Remaining()) {
    throw EInputImage(TruncatedText(what));
  }
  auto* out = static_cast<std::uint8_t*>(data);
  while (count > 0) {
    if (bufferBegin_ == bufferEnd_ && !Refill()) {
      throw EInputImage(TruncatedText(what));  // the file shrank while being read
    }
    const std::size_t piece = std::min(count, bufferEnd_ - bufferBegin_);
    std::memcpy(out, buffer_.get() + bufferBegin_, piece);
    bufferBegin_ += piece;
    position_ += piece;
    out += piece;
    count -= piece;
  }
}

const std::uint8_t* TInputFile::Borrow(std::size_t count, const char* what) {
  if (count > Remaining()) {
    throw EInputImage(TruncatedText(what));
  }
  if (bufferEnd_ - bufferBegin_ < count) {
    BufferAtLeast(count, what);
  }
  const std::uint8_t* bytes = buffer_.get() + bufferBegin_;
  bufferBegin_ += count;
  position_ += count;
  return bytes;
}

void TInputFile::SkipTo(std::uint64_t position, const char* what) {
  if (position < position_ || position > size_) {
    throw EInputImage(TruncatedText(what));
  }
  while (position_ < position) {
    if (bufferBegin_ == bufferEnd_ && !Refill()) {
      throw EInputImage(TruncatedText(what));
    }
    const std::uint64_t piece =
        std::min<std::uint64_t>(position - position_, bufferEnd_ - bufferBegin_);
    bufferBegin_ += std::size_t(piece);
    position_ += piece;
  }
}
