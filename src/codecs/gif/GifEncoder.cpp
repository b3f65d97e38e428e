#include "codecs/gif/GifEncoder.h"

#include "codecs/gif/GifException.h"
#include "codecs/gif/GifWriter.h"
#include "gfx/Stream.h"

void TGIFEncoder::Encode(TStream& stream, const TGIFFrameData& frame) {
  frame_ = frame;
  codeSize_ = frame.BitsPerPixel < 2 ? 2 : frame.BitsPerPixel;
  stream.WriteByte(std::uint8_t(codeSize_));

  initialBitSize_ = bitSize_ = codeSize_ + 1;
  maxCode_ = (1 << bitSize_) - 1;
  clearCode_ = 1 << codeSize_;
  endCode_ = clearCode_ + 1;
  freeCode_ = clearCode_ + 2;
  clearRequest_ = false;
  bitBuffer_ = 0;
  bitCount_ = 0;

  TGIFWriter writer(stream);
  writer_ = &writer;
  if (frame.Indices != nullptr && frame.Width > 0 && frame.Height > 0) Compress();
  OutputCode(endCode_);
  writer.Close();
  writer_ = nullptr;
  stream.WriteByte(0);  // block terminator
}

void TGIFEncoder::OutputCode(int code) {
  bitBuffer_ |= std::uint32_t(code) << bitCount_;
  bitCount_ += bitSize_;
  while (bitCount_ >= 8) {
    writer_->Put(std::uint8_t(bitBuffer_));
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
  }
  if (code == endCode_) {
    while (bitCount_ > 0) {
      writer_->Put(std::uint8_t(bitBuffer_));
      bitBuffer_ >>= 8;
      bitCount_ -= 8;
    }
    bitCount_ = 0;
  }

  // A clear code itself still went out at the old width.
  if (clearRequest_) {
    bitSize_ = initialBitSize_;
    maxCode_ = (1 << bitSize_) - 1;
    clearRequest_ = false;
  } else if (freeCode_ > maxCode_) {
    ++bitSize_;
    maxCode_ = bitSize_ == 12 ? 4096 : (1 << bitSize_) - 1;
  }
}

void TGIFEncoder::CheckIndex(std::uint8_t index) const {
  if (index >= frame_.ColorCount) throw GIFException("Color not in color table");
}

std::vector<int> TGIFEncoder::RowOrder() const {
  std::vector<int> rows;
  rows.reserve(std::size_t(frame_.Height));
  if (!frame_.Interlaced) {
    for (int y = 0; y < frame_.Height; ++y) rows.push_back(y);
    return rows;
  }
  static constexpr int passStart[] = {0, 4, 2, 1};
  static constexpr int passStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = passStart[pass]; y < frame_.Height; y += passStep[pass]) rows.push_back(y);
  return rows;
}

void TLZWEncoder::ClearTable() {
  clearRequest_ = true;
  OutputCode(clearCode_);
  table_.Clear();
  freeCode_ = clearCode_ + 2;
}

void TLZWEncoder::Compress() {
  ClearTable();
  const std::size_t width = std::size_t(frame_.Width);
  bool first = true;
  int prefix = 0;
  for (int y : RowOrder()) {
    const std::uint8_t* row = frame_.Indices + std::size_t(y) * width;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint8_t index = row[x];
      CheckIndex(index);
      if (first) {
        prefix = index;
        first = false;
        continue;
      }
      std::uint32_t key = (std::uint32_t(prefix) << 8) | index;
      int code = table_.Lookup(key);
      if (code >= 0) {
        prefix = code;
        continue;
      }
      OutputCode(prefix);
      prefix = index;
      if (freeCode_ >= MaxCode) {
        ClearTable();
      } else {
        table_.Insert(key, freeCode_);
        ++freeCode_;
      }
    }
  }
  OutputCode(prefix);
}
