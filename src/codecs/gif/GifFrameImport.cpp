// Import of a bitmap into a frame: bounds, colour table and indices.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "codecs/gif/ColorReduction.h"
#include "codecs/gif/DibReader.h"
#include "codecs/gif/GifImage.h"
#include "codecs/gif/GifSubImage.h"
#include "codecs/gif/LzwPipeline.h"
#include "gfx/Errors.h"

namespace {
bool IsIndexedFormat(TPixelFormat format) {
  return format == TPixelFormat::pf1bit || format == TPixelFormat::pf4bit ||
         format == TPixelFormat::pf8bit;
}
}  // namespace

void TGIFSubImage::Assign(TBitmap& bitmap) {
  Clear();
  if (bitmap.Empty()) return;
  SetWidth(bitmap.Width());
  SetHeight(bitmap.Height());

  std::unique_ptr<TBitmap> kept;
  if (IsIndexedFormat(bitmap.PixelFormat())) {
    kept = std::make_unique<TBitmap>(bitmap);
  } else {
    // A frame outside an image reduces with the unit-wide defaults.
    const TGIFImage* image = Image();
    const TGIFSettings& defaults = GIFDefaultSettings();
    const TColorReduction method =
        image != nullptr ? image->ReductionMethod : defaults.ReductionMethod;
    const TDitherMode dither = image != nullptr ? image->DiffusionMode : defaults.DiffusionMode;
    const int bitDepth = image != nullptr ? image->ReductionBitDepth : defaults.ReductionBitDepth;
    if (method != rmNoReduction) {
      TColorReducer reducer(bitmap, method, dither, bitDepth, nullptr);
      if (reducer.HasResult()) {
        ImportReduced(reducer);
        return;
      }
      kept = std::make_unique<TBitmap>();  // no result: zero indices, no table
    } else {
      kept = ReduceColors(bitmap, method, dither, bitDepth, nullptr);
    }
  }

  AllocateData();
  ImportPixels(*kept);
  bitmap_ = std::move(kept);
}

// The reducer's result would be an 8-bit bitmap whose rows are the indices;
// they are written where the frame keeps them instead, and compressed
// behind the lookup when the frame is large.
void TGIFSubImage::ImportReduced(TColorReducer& reducer) {
  colorMap_.ImportPalette(reducer.ColorTable());
  AllocateData();
  const int width = Width();
  const int height = Height();

  TGIFFrameData frame;
  frame.BitsPerPixel = colorMap_.BitsPerPixel();
  frame.ColorCount = colorMap_.Count();
  frame.Width = width;
  frame.Height = height;
  frame.Indices = data_.Data();
  std::unique_ptr<TLzwPipeline> pipeline;
  if (TLzwPipeline::Worthwhile(width, height)) pipeline = std::make_unique<TLzwPipeline>(frame);

  // Rows go to the compressor in blocks of about 64 K pixels.
  const int block = std::max(1, 65536 / width);
  for (int y = 0; y < height; ++y) {
    reducer.ReduceRow(y, data_.Data() + std::size_t(y) * std::size_t(width));
    if (pipeline && ((y + 1) % block == 0 || y + 1 == height)) pipeline->RowsDone(y + 1);
  }
  if (pipeline) compressed_ = pipeline->Finish();
}

void TGIFSubImage::AllocateData() {
  std::uint64_t size = std::uint64_t(Width()) * std::uint64_t(Height());
  if (size > std::numeric_limits<std::size_t>::max() / 2)
    throw EOutOfMemory("Out of memory: GIF frame data too large");
  try {
    data_ = TZeroedBlock(std::size_t(size));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: GIF frame data too large");
  } catch (const EOutOfMemory&) {
    throw EOutOfMemory("Out of memory: GIF frame data too large");
  }
}

void TGIFSubImage::ImportPixels(TBitmap& kept) {
  TPixelFormat format = kept.PixelFormat();
  if (!IsIndexedFormat(format)) format = TPixelFormat::pf24bit;
  if (format == TPixelFormat::pf24bit) {
    ImportTrueColor(kept);
    return;
  }

  TDIBReader reader(kept, format);
  colorMap_.ImportPalette(kept.Palette());
  // A reducer result smaller than the frame (never the case) leaves zeros.
  const int width = std::min(Width(), reader.Width());
  const int height = std::min(Height(), reader.Height());
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = reader.Row(y);
    std::uint8_t* indices = data_.Data() + std::size_t(y) * std::size_t(Width());
    switch (format) {
      case TPixelFormat::pf8bit:
        std::memcpy(indices, row, std::size_t(width));
        break;
      case TPixelFormat::pf4bit:
        for (int x = 0; x < width; ++x)
          indices[x] = std::uint8_t(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        break;
      default:  // 1 bit per pixel, most significant bit first
        for (int x = 0; x < width; ++x) indices[x] = (row[x / 8] >> (7 - x % 8)) & 1;
        break;
    }
  }
}

// Colours in order of first appearance. A ring of the eight pairs used last
// spares the table search for runs of recent colours.
void TGIFSubImage::ImportTrueColor(TBitmap& kept) {
  struct RingSlot {
    TGIFColor Color;
    int Index = -1;  // -1: not filled yet
  };
  std::array<RingSlot, 8> ring;
  std::size_t start = 0;

  TDIBReader reader(kept, TPixelFormat::pf24bit);
  const int width = std::min(Width(), reader.Width());
  const int height = std::min(Height(), reader.Height());
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = reader.Row(y);
    std::uint8_t* indices = data_.Data() + std::size_t(y) * std::size_t(Width());
    for (int x = 0; x < width; ++x, row += 3) {
      TGIFColor color{row[2], row[1], row[0]};
      int index = -1;
      for (std::size_t step = 0; step < ring.size(); ++step) {
        std::size_t slot = (start + ring.size() - step) % ring.size();
        if (ring[slot].Index >= 0 && ring[slot].Color == color) {
          index = ring[slot].Index;
          start = slot;
          break;
        }
      }
      if (index < 0) {
        index = colorMap_.AddUnique(color);  // raises at the 257th colour
        start = (start + 1) % ring.size();
        ring[start] = {color, index};
      }
      indices[x] = std::uint8_t(index);
    }
  }
}
