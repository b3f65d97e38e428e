#include "codecs/png/PngImage.h"

#include <memory>
#include <utility>

#include "codecs/png/PngErrors.h"
#include "codecs/png/PngPixelStore.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

struct THeaderFormat {
  std::uint8_t BitDepth;
  std::uint8_t ColourType;
};

// Fewer than 15 bits per pixel is indexed at the bitmap's depth; 15 and 16
// bits are 16-bit words and, like 24 and 32, give truecolour.
THeaderFormat HeaderFormatOf(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
      return {std::uint8_t(bitsPerPixel), PngColourTypeIndexed};
    case 15:
    case 16:
    case 24:
    case 32:
      return {8, PngColourTypeTruecolour};
    default:
      throw EInvalidGraphic("A bitmap of " + std::to_string(bitsPerPixel) +
                            " bits per pixel cannot be saved as PNG.");
  }
}

}  // namespace

TPNGObject::TPNGObject() : chunks_(*this) {}

TPNGObject::~TPNGObject() = default;

TChunkIHDR& TPNGObject::Header() const {
  auto* header = dynamic_cast<TChunkIHDR*>(chunks_.Item(0));
  if (header == nullptr) throw EPNGHeaderNotPresent();
  return *header;
}

void TPNGObject::Assign(const TBitmap& bitmap) { BuildChunks(bitmap, false); }

void TPNGObject::SaveBitmapToStream(const TBitmap& bitmap, TStream& stream) {
  // The chunks go again however the save ends, so no borrowed row outlives
  // this call.
  struct TReset {
    TPNGObject& image;
    ~TReset() { image.ResetImage(); }
  } reset{*this};
  BuildChunks(bitmap, true);
  SaveToStream(stream);
}

void TPNGObject::BuildChunks(const TBitmap& bitmap, bool borrowRows) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) throw EPNGNoImageData();
  const int bitsPerPixel = bitmap.BitsPerPixel();
  const THeaderFormat format = HeaderFormatOf(bitsPerPixel);
  // The pixels are converted before the old chunks go, so a failure leaves
  // the image as it was.
  TPngPixelStore store = borrowRows ? BorrowPixelStore(bitmap, format.ColourType, format.BitDepth)
                                    : BuildPixelStore(bitmap, format.ColourType, format.BitDepth);

  ResetImage();
  auto& header = static_cast<TChunkIHDR&>(chunks_.Add(std::make_unique<TChunkIHDR>(*this)));
  TChunkPLTE* palette = nullptr;
  if (format.ColourType == PngColourTypeIndexed)
    palette = &static_cast<TChunkPLTE&>(chunks_.Add(std::make_unique<TChunkPLTE>(*this)));
  TChunktRNS* transparency = nullptr;
  if (bitmap.Transparent)
    transparency = &static_cast<TChunktRNS&>(chunks_.Add(std::make_unique<TChunktRNS>(*this)));
  chunks_.Add(std::make_unique<TChunkIDAT>(*this));
  chunks_.Add(std::make_unique<TChunkIEND>(*this));

  header.Width = std::uint32_t(bitmap.Width());
  header.Height = std::uint32_t(bitmap.Height());
  header.BitDepth = format.BitDepth;
  header.ColourType = format.ColourType;
  header.CompressionMethod = 0;
  header.FilterMethod = 0;
  header.InterlaceMethod = 0;
  header.Pixels = std::move(store);

  if (palette != nullptr) palette->EntryCount = 1 << bitsPerPixel;
  if (transparency != nullptr)
    transparency->SetTransparentColor(bitmap.TransparentColor & 0xFFFFFF);
}

void TPNGObject::Assign(const TPNGObject& source) {
  if (&source == this) return;
  filterSet_ = source.filterSet_;
  deflateLevel_ = source.deflateLevel_;
  maxIdatPayload_ = source.maxIdatPayload_;
  interlaceMode_ = source.interlaceMode_;
  ResetImage();
  for (int i = 0; i < source.chunks_.Count(); ++i) {
    const TChunk& chunk = *source.chunks_.Item(i);
    std::unique_ptr<TChunk> copy = chunk.CreateChunk(*this);
    copy->CopyChunk(chunk);
    chunks_.Add(std::move(copy));
  }
}

void TPNGObject::SaveToStream(TStream& stream) {
  stream.WriteBuffer(PngSignature, sizeof PngSignature);
  for (int i = 0; i < chunks_.Count(); ++i) chunks_.Item(i)->WriteChunk(stream);
}
