#include "codecs/gif/GifItem.h"

#include "codecs/gif/GifImage.h"
#include "gfx/Stream.h"

void GIFWarning(const TGIFImage* image, const std::string& message) {
  if (image != nullptr && image->OnWarning) image->OnWarning(message);
}

void TGIFItem::Warning(const std::string& message) const { GIFWarning(image_, message); }

void TGIFTrailer::SaveToStream(TStream& stream) { stream.WriteByte(0x3B); }
