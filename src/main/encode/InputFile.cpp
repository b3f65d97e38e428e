#include "main/encode/InputFile.h"

#include <algorithm>
#include <cstring>

#include "main/encode/InputImage.h"

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

std::string TruncatedText(const char* what) { return std::string("truncated ") + what; }

}  // namespace

TInputFile::TInputFile(const std::string& path) : buffer_(kBufferSize) {
  try {
    file_ = std::make_unique<TFileStream>(path, TFileMode::fmOpenRead);
    size_ = file_->Size();
  } catch (const EStreamError&) {
    throw EInputImage("cannot open the file");
  }
}

bool TInputFile::Refill() {
  bufferBegin_ = 0;
  try {
    bufferEnd_ = file_->Read(buffer_.data(), buffer_.size());
  } catch (const EStreamError&) {
    throw EInputImage("cannot read the file");
  }
  return bufferEnd_ > 0;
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
    std::memmove(buffer_.data(), buffer_.data() + bufferBegin_, bufferEnd_ - bufferBegin_);
    bufferEnd_ -= bufferBegin_;
    bufferBegin_ = 0;
    try {
      bufferEnd_ += file_->Read(buffer_.data() + bufferEnd_, buffer_.size() - bufferEnd_);
    } catch (const EStreamError&) {
      throw EInputImage("cannot read the file");
    }
  }
  count = std::min(count, bufferEnd_ - bufferBegin_);
  std::memcpy(data, buffer_.data() + bufferBegin_, count);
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
    std::memcpy(out, buffer_.data() + bufferBegin_, piece);
    bufferBegin_ += piece;
    position_ += piece;
    out += piece;
    count -= piece;
  }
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
