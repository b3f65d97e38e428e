#pragma once
// One frame: extensions, image descriptor, local colour table and one colour
// index per pixel.

#include <cstdint>
#include <memory>
#include <span>

#include "codecs/gif/GifColorMap.h"
#include "codecs/gif/GifItem.h"
#include "gfx/ZeroedBlock.h"

class TBitmap;
class TColorReducer;
struct TCompressedFrame;

// Written byte for byte, 16-bit fields little-endian.
struct TGIFImageDescriptor {
  std::uint8_t Separator = 0x2C;
  std::uint16_t Left = 0;
  std::uint16_t Top = 0;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint8_t PackedFields = 0;
};

class TGIFSubImage : public TGIFItem {
 public:
  // GIF sizes are 16-bit; larger frames raise instead of wrapping.
  static constexpr int MaxExtent = 65535;

  explicit TGIFSubImage(TGIFImage* image);
  ~TGIFSubImage() override;

  TGIFVersion Version() const override;
  void SaveToStream(TStream& stream) override;

  // Destroys extensions, colour table, index data and the kept bitmap.
  void Clear();
  // Imports a bitmap: the frame takes its size (at 0, 0), a colour table and
  // one index per pixel. Sources that are not 1, 4 or 8 bits per pixel go
  // through the colour reducer, which leaves `bitmap` at 24 bits per pixel.
  // A large reduced frame is compressed meanwhile on a second thread, and
  // saving writes what that made.
  void Assign(TBitmap& bitmap);

  // Setting an extent grows the image's logical screen to contain the frame.
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int Left() const { return descriptor_.Left; }
  int Top() const { return descriptor_.Top; }
  int Width() const { return descriptor_.Width; }
  int Height() const { return descriptor_.Height; }

  bool Empty() const;
  // Width() x Height() bytes as imported (empty before an import).
  std::span<const std::uint8_t> Data() const { return {data_.Data(), data_.Size()}; }
  TGIFImageDescriptor& Descriptor() { return descriptor_; }
  const TGIFImageDescriptor& Descriptor() const { return descriptor_; }
  TGIFLocalColorMap& ColorMap() { return colorMap_; }
  const TGIFLocalColorMap& ColorMap() const { return colorMap_; }
  TGIFExtensionList& Extensions() { return extensions_; }
  const TGIFExtensionList& Extensions() const { return extensions_; }
  bool Interlaced() const { return (descriptor_.PackedFields & 0x40) != 0; }
  // The bitmap the indices were read from: a copy of an indexed source, the
  // reducer's result without reduction; null when the reducer wrote the
  // indices itself.
  const TBitmap* Bitmap() const { return bitmap_.get(); }

 private:
  void AllocateData();
  // The reducer's rows straight into the index data.
  void ImportReduced(TColorReducer& reducer);
  void ImportPixels(TBitmap& kept);
  void ImportTrueColor(TBitmap& kept);
  // Recomputes the descriptor's packed flags from the local table.
  void Prepare();
  void CompressData(TStream& stream);

  TGIFImageDescriptor descriptor_;
  TGIFLocalColorMap colorMap_;
  TGIFExtensionList extensions_;
  TZeroedBlock data_;
  std::unique_ptr<TBitmap> bitmap_;
  // Made during the import; used by the next save if the frame still matches.
  std::unique_ptr<TCompressedFrame> compressed_;
};

class TGIFImageList : public TGIFList<TGIFSubImage> {
 public:
  using TGIFList::TGIFList;
};
