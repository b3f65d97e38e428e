#pragma once
// TPNGObject: a PNG image as an ordered list of chunks, built from a bitmap
// and written as a PNG datastream.
//
//   TPNGObject png;
//   png.Assign(bitmap);        // IHDR, [PLTE], [tRNS], IDAT, IEND
//   png.SaveToStream(stream);
//
// Bitmaps of 1, 4 and 8 bits per pixel become indexed images of that depth
// (2 bits: depth 4), all others truecolour with 8 bits per sample.

#include <cstdint>
#include <string>

#include "codecs/png/PngChunk.h"
#include "codecs/png/PngChunkIDAT.h"
#include "codecs/png/PngChunkIHDR.h"
#include "codecs/png/PngChunkList.h"
#include "codecs/png/PngChunkPLTE.h"
#include "codecs/png/PngChunkTRNS.h"
#include "codecs/png/PngFilters.h"
#include "codecs/png/PngZlib.h"

class TBitmap;
class TStream;

class TPNGObject {
 public:
  TPNGObject();
  ~TPNGObject();
  TPNGObject(const TPNGObject&) = delete;
  TPNGObject& operator=(const TPNGObject&) = delete;

  // Rebuilds the chunk list from `bitmap`. Raises EPNGNoImageData for an
  // empty bitmap and EOutOfMemory when the pixels do not fit; the image is
  // unchanged then.
  void Assign(const TBitmap& bitmap);
  // Writes `bitmap` as Assign followed by SaveToStream would (the same
  // bytes), reading the rows of a 24- or 32-bit bitmap while they are
  // encoded instead of copying them first: memory beyond the bitmap is a few
  // rows and the compressor's. The image is empty afterwards, also when an
  // exception passes.
  void SaveBitmapToStream(const TBitmap& bitmap, TStream& stream);
  // Copies the settings and a copy of every chunk of `source`.
  void Assign(const TPNGObject& source);

  // The signature, then every chunk in list order.
  void SaveToStream(TStream& stream);

  // Frees every chunk.
  void ResetImage() { chunks_.Clear(); }

  TPNGList& ChunkList() { return chunks_; }
  const TPNGList& ChunkList() const { return chunks_; }
  // The first chunk, which must be the header; raises EPNGHeaderNotPresent.
  TChunkIHDR& Header() const;

  // Filter types the image data may use (bit n = type n); default {Sub}.
  TPngFilterSet FilterSet() const { return filterSet_; }
  void SetFilterSet(TPngFilterSet filters) { filterSet_ = filters; }
  // zlib level 0..9 for the image data; default 7.
  std::uint8_t DeflateLevel() const { return deflateLevel_; }
  void SetDeflateLevel(std::uint8_t level) { deflateLevel_ = level; }
  // Compressed bytes per IDAT chunk; values below 65535 become 65535.
  std::int32_t MaxIdatPayload() const { return maxIdatPayload_; }
  void SetMaxIdatPayload(std::int32_t bytes) { maxIdatPayload_ = bytes < 65535 ? 65535 : bytes; }
  // 0 no interlace, 1 Adam7; default 0.
  std::uint8_t InterlaceMode() const { return interlaceMode_; }
  void SetInterlaceMode(std::uint8_t mode) { interlaceMode_ = mode; }

  // zlib's memory functions for the image data (zlib's own by default).
  const TZlibAllocator& ZlibAllocator() const { return zlibAllocator_; }
  void SetZlibAllocator(const TZlibAllocator& allocator) { zlibAllocator_ = allocator; }

 private:
  void BuildChunks(const TBitmap& bitmap, bool borrowRows);

  TPngFilterSet filterSet_ = PngFilterBit(ftSub);
  std::uint8_t deflateLevel_ = 7;
  std::int32_t maxIdatPayload_ = 65535;
  std::uint8_t interlaceMode_ = 0;
  TZlibAllocator zlibAllocator_;
  TPNGList chunks_;
};

// The 8 bytes every PNG datastream starts with.
inline constexpr std::uint8_t PngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
