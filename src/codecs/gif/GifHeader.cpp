#include "codecs/gif/GifHeader.h"

#include <algorithm>

#include "codecs/gif/GifException.h"
#include "codecs/gif/GifImage.h"
#include "gfx/Stream.h"

void TGIFHeader::Clear() {
  colorMap_.Clear();
  descriptor_.ScreenWidth = 0;
  descriptor_.ScreenHeight = 0;
  Prepare();
}

void TGIFHeader::Prepare() {
  int bitsPerPixel = Image() != nullptr ? Image()->BitsPerPixel() : colorMap_.BitsPerPixel();
  int resolution = bitsPerPixel - 1;  // an empty table counts as -1
  std::uint8_t flags = 0;
  if (colorMap_.Count() > 0) {
    flags |= 0x80;                             // global colour table present
    if (colorMap_.Optimized()) flags |= 0x08;  // global table sorted
  }
  flags |= std::uint8_t((resolution & 7) << 4);   // colour resolution
  flags |= std::uint8_t((bitsPerPixel - 1) & 7);  // size of the global table
  descriptor_.PackedFields = flags;
}

void TGIFHeader::SaveToStream(TStream& stream) {
  TGIFVersion version = Image() != nullptr ? Image()->Version() : gvUnknown;
  if (version == gvUnknown) throw GIFException("Unsupported GIF version");
  stream.WriteBuffer(version == gv89a ? "GIF89a" : "GIF87a", 6);

  Prepare();
  stream.WriteWord(descriptor_.ScreenWidth);
  stream.WriteWord(descriptor_.ScreenHeight);
  stream.WriteByte(descriptor_.PackedFields);
  stream.WriteByte(descriptor_.BackgroundColorIndex);
  stream.WriteByte(descriptor_.AspectRatio);

  if (descriptor_.PackedFields & 0x80) colorMap_.SaveToStream(stream);
}
