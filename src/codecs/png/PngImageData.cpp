#include "codecs/png/PngImageData.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "codecs/png/PngAdam7.h"
#include "codecs/png/PngChunkIHDR.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngRowBuilders.h"
#include "codecs/png/PngScanlineFilter.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

// Filtered scanlines are gathered into blocks of about this size before
// they go to deflate: fewer calls, same compressed bytes.
constexpr std::size_t FeedBlockSize = 256 * 1024;

int SamplesPerPixel(int colourType) {
  switch (colourType) {
    case PngColourTypeTruecolour:
      return 3;
    case PngColourTypeGreyscaleAlpha:
      return 2;
    case PngColourTypeTruecolourAlpha:
      return 4;
    default:
      return 1;
  }
}

// Collects scanlines and feeds them to deflate a block at a time.
class TScanlineBlock {
 public:
  TScanlineBlock(TPngDeflater& deflater, std::size_t scanlineBytes) : deflater_(deflater) {
    try {
      bytes_.resize(std::max(FeedBlockSize, scanlineBytes));
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory("Not enough memory for the PNG scanline buffer.");
    }
  }
  // Room for one scanline of `count` bytes.
  std::uint8_t* Next(std::size_t count) {
    if (bytes_.size() - used_ < count) Flush();
    std::uint8_t* place = bytes_.data() + used_;
    used_ += count;
    return place;
  }
  void Flush() {
    if (used_ > 0) deflater_.Feed(bytes_.data(), used_);
    used_ = 0;
  }

 private:
  TPngDeflater& deflater_;
  std::vector<std::uint8_t> bytes_;
  std::size_t used_ = 0;
};

void CheckStoreMatchesHeader(const TChunkIHDR& header) {
  const TPngPixelStore& store = header.Pixels;
  const bool truecolour = header.ColourType == PngColourTypeTruecolour && header.BitDepth == 8;
  const bool indexed = header.ColourType == PngColourTypeIndexed &&
                       (header.BitDepth == 1 || header.BitDepth == 4 || header.BitDepth == 8);
  if (!truecolour && !indexed)
    throw EInvalidGraphic("The PNG encoder writes only truecolour and indexed images.");
  if (header.Width == 0 || header.Height == 0) throw EPNGNoImageData();
  const int storedBits = truecolour ? 24 : header.BitDepth;
  if (std::uint32_t(store.Width) != header.Width || std::uint32_t(store.Height) != header.Height ||
      store.BitsPerPixel != storedBits ||
      store.RowStride < (std::uint64_t(header.Width) * unsigned(storedBits) + 7) / 8 ||
      (store.Borrowed == nullptr
           ? store.PixelStore.size() / store.RowStride < header.Height
           : store.Borrowed->Width() != store.Width || store.Borrowed->Height() != store.Height))
    throw EInvalidGraphic("The PNG pixel store does not match the image header.");
}

void EncodeRows(TPngScanlineFilter& filter, TScanlineBlock& block, const TChunkIHDR& header) {
  const TPngPixelStore& store = header.Pixels;
  const std::size_t length = filter.Length();
  if (store.Borrowed != nullptr) {
    for (int y = 0; y < store.Height; ++y) {
      BorrowedRow(store, y, filter.RawRow());
      filter.EncodeRow(block.Next(length + 1));
    }
    return;
  }
  // Stored rows are scanline bytes already, and stay put while the next row
  // is filtered against them.
  for (int y = 0; y < store.Height; ++y)
    filter.EncodeRowFrom(store.ImageRow(y), block.Next(length + 1));
}

void EncodePass(TPngScanlineFilter& filter, TScanlineBlock& block, const TChunkIHDR& header,
                const TAdam7Pass& pass, std::vector<std::uint8_t>& rowBuffer) {
  const TPngPixelStore& store = header.Pixels;
  const std::uint32_t passWidth = Adam7PassWidth(pass, header.Width);
  const std::size_t length = ScanlineLengthOf(header.ColourType, header.BitDepth, passWidth);
  if (length == 0) return;
  filter.StartImage(length);
  for (std::uint32_t y = std::uint32_t(pass.StartRow); y < header.Height;
       y += std::uint32_t(pass.RowStep)) {
    if (store.Borrowed != nullptr) {
      BorrowedRow(store, int(y), rowBuffer.data());
      BuildTruecolourPassRow(rowBuffer.data(), pass, passWidth, filter.RawRow());
    } else if (header.ColourType == PngColourTypeTruecolour)
      BuildTruecolourPassRow(store.ImageRow(int(y)), pass, passWidth, filter.RawRow());
    else
      BuildIndexedPassRow(store.ImageRow(int(y)), header.BitDepth, pass, passWidth,
                          filter.RawRow());
    filter.EncodeRow(block.Next(length + 1));
  }
}

}  // namespace

std::size_t ScanlineLengthOf(int colourType, int bitDepth, std::uint32_t width) {
  const std::uint64_t bits =
      std::uint64_t(width) * unsigned(bitDepth) * unsigned(SamplesPerPixel(colourType));
  const std::uint64_t bytes =
      (colourType == PngColourTypeGreyscale || colourType == PngColourTypeIndexed) ? (bits + 7) / 8
                                                                                   : bits / 8;
  // One more for the filter-type byte must still fit.
  if (bytes >= std::numeric_limits<std::size_t>::max())
    throw EOutOfMemory("A PNG scanline of this width does not fit in memory.");
  return std::size_t(bytes);
}

std::size_t FilterStrideOf(int colourType, int bitDepth) {
  if (colourType == PngColourTypeGreyscale || colourType == PngColourTypeIndexed)
    return colourType == PngColourTypeGreyscale && bitDepth == 16 ? 2 : 1;
  return std::max<std::size_t>(1, std::size_t(bitDepth * SamplesPerPixel(colourType) / 8));
}

void WritePngImageData(TStream& stream, const TChunkIHDR& header,
                       const TPngEncodeSettings& settings) {
  if (settings.InterlaceMode != 0 && settings.InterlaceMode != 1) throw EPNGUnknownInterlace();
  CheckStoreMatchesHeader(header);
  const std::size_t length = ScanlineLengthOf(header.ColourType, header.BitDepth, header.Width);
  const std::size_t stride = FilterStrideOf(header.ColourType, header.BitDepth);

  TPngScanlineFilter filter(settings.FilterSet, length, stride);
  TPngDeflater deflater(
      settings.DeflateLevel, settings.MaxIdatPayload,
      [&stream](const std::uint8_t* data, std::size_t count) {
        EmitChunk(stream, ChunkTypeCodeOf("IDAT"), data, std::uint32_t(count));
      },
      settings.Allocator);
  TScanlineBlock block(deflater, length + 1);

  if (settings.InterlaceMode == 0) {
    filter.StartImage(length);
    EncodeRows(filter, block, header);
  } else {
    // A borrowed row is made whole first, then the pass takes its pixels.
    std::vector<std::uint8_t> rowBuffer(header.Pixels.Borrowed != nullptr ? length : 0);
    for (const TAdam7Pass& pass : Adam7Passes) EncodePass(filter, block, header, pass, rowBuffer);
  }
  block.Flush();
  deflater.Finish();
}
