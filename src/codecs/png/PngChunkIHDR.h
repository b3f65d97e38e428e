#pragma once
// TChunkIHDR: the image header and, beside it, the image's pixel store.

#include <cstdint>
#include <memory>

#include "codecs/png/PngChunk.h"
#include "codecs/png/PngPixelStore.h"

enum : std::uint8_t {
  PngColourTypeGreyscale = 0,
  PngColourTypeTruecolour = 2,
  PngColourTypeIndexed = 3,
  PngColourTypeGreyscaleAlpha = 4,
  PngColourTypeTruecolourAlpha = 6,
};

class TChunkIHDR : public TChunk {
 public:
  explicit TChunkIHDR(TPNGObject& owner) : TChunk(owner, ChunkTypeCodeOf("IHDR")) {}
  ~TChunkIHDR() override = default;

  // Raises EPngError unless `source` is a header chunk too.
  void CopyChunk(const TChunk& source) override;
  std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const override;
  // Writes the 13 header bytes. A bit depth of 2 becomes 4 here and stays so
  // (the store holds 2-bit indices in 4 bits); the interlace byte is the
  // owning image's InterlaceMode.
  void WriteChunk(TStream& stream) override;

  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint8_t BitDepth = 0;
  std::uint8_t ColourType = 0;
  std::uint8_t CompressionMethod = 0;
  std::uint8_t FilterMethod = 0;
  std::uint8_t InterlaceMethod = 0;

  TPngPixelStore Pixels;
};
