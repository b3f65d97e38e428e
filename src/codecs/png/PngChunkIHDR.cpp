#include "codecs/png/PngChunkIHDR.h"

#include "codecs/png/PngErrors.h"
#include "codecs/png/PngImage.h"

void TChunkIHDR::CopyChunk(const TChunk& source) {
  const auto* header = dynamic_cast<const TChunkIHDR*>(&source);
  if (header == nullptr) throw EPngError();
  TChunk::CopyChunk(source);
  Width = header->Width;
  Height = header->Height;
  BitDepth = header->BitDepth;
  ColourType = header->ColourType;
  CompressionMethod = header->CompressionMethod;
  FilterMethod = header->FilterMethod;
  InterlaceMethod = header->InterlaceMethod;
  Pixels = header->Pixels;
}

std::unique_ptr<TChunk> TChunkIHDR::CreateChunk(TPNGObject& owner) const {
  return std::make_unique<TChunkIHDR>(owner);
}

void TChunkIHDR::WriteChunk(TStream& stream) {
  if (BitDepth == 2) BitDepth = 4;
  std::vector<std::uint8_t>& data = Payload();
  data.assign(13, 0);
  PutBigEndian32(&data[0], Width);
  PutBigEndian32(&data[4], Height);
  data[8] = BitDepth;
  data[9] = ColourType;
  data[10] = CompressionMethod;
  data[11] = FilterMethod;
  data[12] = OwnerImage().InterlaceMode();
  EmitPayload(stream);
}
