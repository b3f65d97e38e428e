#include "codecs/png/PngChunkTRNS.h"

#include <algorithm>

#include "codecs/png/PngChunkIHDR.h"
#include "codecs/png/PngImage.h"

namespace {

void PutSample16(std::uint8_t* out, std::uint8_t value) {
  out[0] = 0;
  out[1] = value;
}

}  // namespace

void TChunktRNS::CopyChunk(const TChunk& source) {
  TChunk::CopyChunk(source);
  if (const auto* transparency = dynamic_cast<const TChunktRNS*>(&source)) {
    TransparencyValues = transparency->TransparencyValues;
    DataLength = transparency->DataLength;
  }
}

std::unique_ptr<TChunk> TChunktRNS::CreateChunk(TPNGObject& owner) const {
  return std::make_unique<TChunktRNS>(owner);
}

void TChunktRNS::SetTransparentColor(TColor color) {
  const TChunkIHDR& header = OwnerImage().Header();
  TransparencyValues.fill(0);
  DataLength = 0;
  switch (header.ColourType) {
    case PngColourTypeGreyscale:
      PutSample16(&TransparencyValues[0], GetRValue(color));
      DataLength = 2;
      break;
    case PngColourTypeTruecolour:
      PutSample16(&TransparencyValues[0], GetRValue(color));
      PutSample16(&TransparencyValues[2], GetGValue(color));
      PutSample16(&TransparencyValues[4], GetBValue(color));
      DataLength = 6;
      break;
    case PngColourTypeIndexed: {
      // Entries past the palette chunk's count would make the file invalid.
      const int entries = std::min(1 << std::min<int>(header.BitDepth, 8), 256);
      const TRGBQuad wanted = QuadOf(color);
      for (int i = 0; i < entries; ++i) {
        const TRGBQuad& entry = header.Pixels.ColourTable[std::size_t(i)];
        if (entry.rgbBlue != wanted.rgbBlue || entry.rgbGreen != wanted.rgbGreen ||
            entry.rgbRed != wanted.rgbRed)
          continue;
        std::fill_n(TransparencyValues.begin(), i, std::uint8_t(255));
        TransparencyValues[std::size_t(i)] = 0;
        DataLength = i + 1;
        break;
      }
      break;
    }
    default:
      break;
  }
}

void TChunktRNS::WriteChunk(TStream& stream) {
  if (DataLength <= 0) return;
  const std::size_t length =
      std::min<std::size_t>(std::size_t(DataLength), TransparencyValues.size());
  Payload().assign(TransparencyValues.begin(), TransparencyValues.begin() + std::ptrdiff_t(length));
  EmitPayload(stream);
}
