#include "codecs/gif/GifEncoder.h"

#include "codecs/gif/GifException.h"
#include "codecs/gif/GifWriter.h"
#include "codecs/gif/PixelRuns.h"
#include "codecs/gif/RowGate.h"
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

void TGIFEncoder::RaiseColorNotInTable() { throw GIFException("Color not in color table"); }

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
  lastChild_.fill(NoChild);
  runIndex_.fill(NoRun);
  for (int index = 0; index < clearCode_ && index < 256; ++index) {
    runIndex_[std::size_t(index)] = std::uint16_t(index);
    runLength_[std::size_t(index)] = 1;
    runCodes_[std::size_t(index)].assign(1, std::uint16_t(index));
  }
  freeCode_ = clearCode_ + 2;
}

int TLZWEncoder::FindString(int prefix, std::uint8_t index, int& slot) {
  std::uint32_t& child = lastChild_[std::size_t(prefix)];
  if ((child >> 12) == index) return int(child & 0xFFF);
  int code = table_.Find((std::uint32_t(prefix) << 8) | index, slot);
  if (code >= 0) child = (std::uint32_t(index) << 12) | std::uint32_t(code);
  return code;
}

void TLZWEncoder::AddString(int prefix, std::uint8_t index, int slot) {
  const auto code = std::uint16_t(freeCode_);
  const std::uint32_t key = (std::uint32_t(prefix) << 8) | index;
  if (slot >= 0)
    table_.InsertAt(slot, key, code);
  else
    table_.Insert(key, code);
  lastChild_[std::size_t(prefix)] = (std::uint32_t(index) << 12) | code;
  if (runIndex_[std::size_t(prefix)] == index) {
    runIndex_[code] = index;
    runLength_[code] = std::uint16_t(runLength_[std::size_t(prefix)] + 1);
    runCodes_[index].push_back(code);
  } else {
    runIndex_[code] = NoRun;
  }
  ++freeCode_;
}

int TLZWEncoder::CompressRun(int prefix, std::uint8_t index, std::size_t count) {
  std::size_t length = runLength_[std::size_t(prefix)];
  while (count > 0) {
    const std::vector<std::uint16_t>& runs = runCodes_[index];
    if (length + count <= runs.size()) {  // the whole rest is in the table
      return runs[length + count - 1];
    }
    // Extend to the longest run known, then the next pixel makes a new string.
    count -= runs.size() - length + 1;
    prefix = runs.back();
    OutputCode(prefix);
    if (freeCode_ >= MaxCode)
      ClearTable();
    else
      AddString(prefix, index);
    prefix = index;
    length = 1;
  }
  return prefix;
}

void TLZWEncoder::Compress() {
  ClearTable();
  const std::size_t width = std::size_t(frame_.Width);
  std::vector<int> rows = RowOrder();
  int rowsReady = frame_.Rows != nullptr ? 0 : frame_.Height;
  auto awaitRow = [&](int y) {
    if (y >= rowsReady) rowsReady = frame_.Rows->WaitFor(y + 1);
  };
  awaitRow(rows.front());
  const std::uint8_t* first = frame_.Indices + std::size_t(rows.front()) * width;
  CheckIndex(first[0]);
  int prefix = first[0];
  std::size_t x = 1;  // the first row continues after its first pixel
  for (int y : rows) {
    awaitRow(y);
    const std::uint8_t* row = frame_.Indices + std::size_t(y) * width;
    while (x < width) {
      std::uint8_t index = row[x];
      CheckIndex(index);
      if (runIndex_[std::size_t(prefix)] == index) {
        std::size_t length = EqualByteRun(row + x, width - x);
        prefix = CompressRun(prefix, index, length);
        x += length;
        continue;
      }
      ++x;
      int slot = -1;
      int code = FindString(prefix, index, slot);
      if (code >= 0) {
        prefix = code;
        continue;
      }
      OutputCode(prefix);
      if (freeCode_ >= MaxCode)
        ClearTable();
      else
        AddString(prefix, index, slot);
      prefix = index;
    }
    x = 0;
  }
  OutputCode(prefix);
}
