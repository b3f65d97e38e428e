#pragma once
// Frame data compression: the minimum code size byte, the compressed codes in
// data sub-blocks, and the block terminator. TGIFEncoder holds the state of
// one run and the code output; TLZWEncoder is the LZW compressor.

#include <array>
#include <cstdint>
#include <vector>

#include "codecs/gif/HashTable.h"

class TStream;
class TGIFWriter;
class TRowGate;

struct TGIFFrameData {
  int BitsPerPixel = 0;
  int Width = 0;
  int Height = 0;
  bool Interlaced = false;
  const std::uint8_t* Indices = nullptr;  // Width * Height, rows top to bottom
  int ColorCount = 0;                     // every index must be below it
  // When set, each row is read only once the gate has it (the indices are
  // still being written on another thread).
  TRowGate* Rows = nullptr;
};

class TGIFEncoder {
 public:
  virtual ~TGIFEncoder() = default;

  void Encode(TStream& stream, const TGIFFrameData& frame);

 protected:
  static constexpr int MaxCode = 4095;  // never assigned; a clear goes out instead

  virtual void Compress() = 0;

  // Packs `code` least significant bit first at the current width, then
  // adjusts the width for the codes that follow.
  void OutputCode(int code);
  // Raises "Color not in color table" for an index the table cannot hold.
  void CheckIndex(std::uint8_t index) const {
    if (index >= frame_.ColorCount) RaiseColorNotInTable();
  }
  [[noreturn]] static void RaiseColorNotInTable();
  // Rows in file order: top to bottom, or the four passes when interlaced.
  std::vector<int> RowOrder() const;

  TGIFFrameData frame_;
  int codeSize_ = 0;
  int initialBitSize_ = 0;
  int bitSize_ = 0;
  int maxCode_ = 0;  // largest code of the current width
  int clearCode_ = 0;
  int endCode_ = 0;
  int freeCode_ = 0;  // the next code the string table will assign
  bool clearRequest_ = false;

 private:
  TGIFWriter* writer_ = nullptr;
  std::uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
};

class TLZWEncoder : public TGIFEncoder {
 protected:
  void Compress() override;

 private:
  static constexpr std::uint32_t NoChild = 0xFFFFFFFFu;
  static constexpr std::uint16_t NoRun = 0xFFFF;

  void ClearTable();
  // The code of string `prefix` + `index`, or -1. Then `slot` is where the
  // table would store it, or -1 when the probe was skipped.
  int FindString(int prefix, std::uint8_t index, int& slot);
  void AddString(int prefix, std::uint8_t index, int slot = -1);
  // Consumes `count` pixels equal to `index` after `prefix`, a string of
  // `index` only: the same codes and table entries as pixel by pixel, but
  // each string of the run is looked up in the run's code list.
  int CompressRun(int prefix, std::uint8_t index, std::size_t count);

  THashTable table_;
  // The child of each code met last, as (index << 12) | code: in repeated
  // patterns the next string is usually that one, found without probing the
  // table. Entries never change until a clear, so a match is always the
  // table's answer.
  std::array<std::uint32_t, 4096> lastChild_;
  // Strings made of one index repeated: for each code the index (or NoRun)
  // and the length, and for each index the codes of its runs by length.
  // LZW tables are prefix-closed, so the runs of an index in the table have
  // every length from 1 to the size of its list.
  std::array<std::uint16_t, 4096> runIndex_;
  std::array<std::uint16_t, 4096> runLength_;
  std::array<std::vector<std::uint16_t>, 256> runCodes_;
};
