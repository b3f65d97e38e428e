#pragma once
// Signature, version, logical screen descriptor and global colour table.

#include <cstdint>

#include "codecs/gif/GifColorMap.h"
#include "codecs/gif/GifItem.h"

// Written byte for byte, 16-bit fields little-endian.
struct TGIFLogicalScreenDescriptor {
  std::uint16_t ScreenWidth = 0;
  std::uint16_t ScreenHeight = 0;
  std::uint8_t PackedFields = 0;
  std::uint8_t BackgroundColorIndex = 0;
  std::uint8_t AspectRatio = 0;
};

class TGIFHeader : public TGIFItem {
 public:
  using TGIFItem::TGIFItem;

  // Raises "Unsupported GIF version" for an image without frames, before
  // anything is written.
  void SaveToStream(TStream& stream) override;

  // Empty global table, screen 0 x 0, flags recomputed.
  void Clear();
  // Recomputes the packed flags from the global table and every frame's
  // local table (size and resolution fields are filled from the local tables
  // even without a global table).
  void Prepare();

  TGIFLogicalScreenDescriptor& Descriptor() { return descriptor_; }
  const TGIFLogicalScreenDescriptor& Descriptor() const { return descriptor_; }
  TGIFGlobalColorMap& ColorMap() { return colorMap_; }
  const TGIFGlobalColorMap& ColorMap() const { return colorMap_; }

 private:
  TGIFLogicalScreenDescriptor descriptor_;
  TGIFGlobalColorMap colorMap_;
};
