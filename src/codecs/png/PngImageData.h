#pragma once
// The image data of a PNG file: every row of the pixel store as a filtered
// scanline, deflated into one zlib stream, cut into IDAT chunks.

#include <cstddef>
#include <cstdint>

#include "codecs/png/PngFilters.h"
#include "codecs/png/PngZlib.h"

class TChunkIHDR;
class TStream;

struct TPngEncodeSettings {
  TPngFilterSet FilterSet = PngFilterBit(ftSub);
  int DeflateLevel = 7;
  std::size_t MaxIdatPayload = 65535;
  int InterlaceMode = 0;
  TZlibAllocator Allocator;  // zlib's own memory functions unless set
};

// Bytes of a scanline without its filter-type byte, and the distance to the
// corresponding byte of the pixel on the left, by colour type and bit depth.
// Raise EOutOfMemory when the length does not fit in memory.
std::size_t ScanlineLengthOf(int colourType, int bitDepth, std::uint32_t width);
std::size_t FilterStrideOf(int colourType, int bitDepth);

// Writes the IDAT chunks of `header`'s pixel store. Raises EInvalidGraphic
// when the store does not match the header, EPNGUnknownInterlace for an
// interlace mode other than 0 and 1, EPNGZLIBError when zlib fails.
void WritePngImageData(TStream& stream, const TChunkIHDR& header,
                       const TPngEncodeSettings& settings);
