#pragma once
// TChunkIDAT: stands in the chunk list for the image data; writing it emits
// one or more IDAT chunks made from the header chunk's pixel store, never a
// chunk of its own payload.

#include <memory>

#include "codecs/png/PngChunk.h"

class TChunkIDAT : public TChunk {
 public:
  explicit TChunkIDAT(TPNGObject& owner) : TChunk(owner, ChunkTypeCodeOf("IDAT")) {}

  std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const override;
  // Raises EPNGHeaderNotPresent without a header chunk.
  void WriteChunk(TStream& stream) override;
};
