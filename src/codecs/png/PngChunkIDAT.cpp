#include "codecs/png/PngChunkIDAT.h"

#include "codecs/png/PngImage.h"
#include "codecs/png/PngImageData.h"

std::unique_ptr<TChunk> TChunkIDAT::CreateChunk(TPNGObject& owner) const {
  return std::make_unique<TChunkIDAT>(owner);
}

void TChunkIDAT::WriteChunk(TStream& stream) {
  const TPNGObject& image = OwnerImage();
  TPngEncodeSettings settings;
  settings.FilterSet = image.FilterSet();
  settings.DeflateLevel = image.DeflateLevel();
  settings.MaxIdatPayload = std::size_t(image.MaxIdatPayload());
  settings.InterlaceMode = image.InterlaceMode();
  settings.Allocator = image.ZlibAllocator();
  WritePngImageData(stream, image.Header(), settings);
}
