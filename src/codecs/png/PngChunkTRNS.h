#pragma once
// TChunktRNS: the transparent colour of an image marked transparent.

#include <array>
#include <cstdint>
#include <memory>

#include "codecs/png/PngChunk.h"
#include "gfx/Types.h"

class TChunktRNS : public TChunk {
 public:
  explicit TChunktRNS(TPNGObject& owner) : TChunk(owner, ChunkTypeCodeOf("tRNS")) {}

  void CopyChunk(const TChunk& source) override;
  std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const override;
  // Emits the first DataLength bytes of TransparencyValues; writes nothing
  // at all when DataLength is 0 (the colour is in no palette entry).
  void WriteChunk(TStream& stream) override;

  // Fills TransparencyValues by the header's colour type:
  //   greyscale:  the red component as 16 bits (2 bytes)
  //   truecolour: red, green, blue as 16 bits each (6 bytes)
  //   indexed:    255 for each palette entry before the first entry equal to
  //               `color` and 0 for that entry. Only the entries the palette
  //               chunk writes are searched; a colour found in none of them
  //               makes nothing transparent.
  // Raises EPNGHeaderNotPresent without a header.
  void SetTransparentColor(TColor color);

  std::array<std::uint8_t, 256> TransparencyValues{};
  int DataLength = 0;
};
