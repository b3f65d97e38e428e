#pragma once
// TChunkPLTE: the palette of an indexed image, taken from the first
// EntryCount entries of the header chunk's colour table.

#include <memory>

#include "codecs/png/PngChunk.h"

class TChunkPLTE : public TChunk {
 public:
  explicit TChunkPLTE(TPNGObject& owner) : TChunk(owner, ChunkTypeCodeOf("PLTE")) {}

  // Raises EPngError unless `source` is a palette chunk too.
  void CopyChunk(const TChunk& source) override;
  std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const override;
  // Red, green, blue of each entry; raises EPNGHeaderNotPresent without a header.
  void WriteChunk(TStream& stream) override;

  int EntryCount = 0;  // 1 to 256
};
