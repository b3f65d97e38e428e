#include "codecs/png/PngChunkPLTE.h"

#include <algorithm>

#include "codecs/png/PngChunkIHDR.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngImage.h"

void TChunkPLTE::CopyChunk(const TChunk& source) {
  const auto* palette = dynamic_cast<const TChunkPLTE*>(&source);
  if (palette == nullptr) throw EPngError();
  TChunk::CopyChunk(source);
  EntryCount = palette->EntryCount;
}

std::unique_ptr<TChunk> TChunkPLTE::CreateChunk(TPNGObject& owner) const {
  return std::make_unique<TChunkPLTE>(owner);
}

void TChunkPLTE::WriteChunk(TStream& stream) {
  const TChunkIHDR& header = OwnerImage().Header();
  const int count = std::clamp(EntryCount, 0, int(header.Pixels.ColourTable.size()));
  std::vector<std::uint8_t>& data = Payload();
  data.resize(std::size_t(count) * 3);
  for (int i = 0; i < count; ++i) {
    const TRGBQuad& entry = header.Pixels.ColourTable[std::size_t(i)];
    data[std::size_t(i) * 3 + 0] = entry.rgbRed;
    data[std::size_t(i) * 3 + 1] = entry.rgbGreen;
    data[std::size_t(i) * 3 + 2] = entry.rgbBlue;
  }
  EmitPayload(stream);
}
