#include "codecs/gif/GifItem.h"

#include "codecs/gif/GifImage.h"
#include "gfx/Stream.h"

void GIFWarning(const TGIFImage* image, const std::string& message) {
  if (image != nullptr && image->OnWarning) image->OnWarning(message);
}

void TGIFItem::Warning(const std::string& message) const { GIFWarning(image_, message); }

void TGIFItem::SaveToFile(const std::string& path) {
  TFileStream stream(path, TFileMode::fmCreate);
  SaveToStream(stream);
  stream.Close();
}

void TGIFTrailer::SaveToStream(TStream& stream) { stream.WriteByte(0x3B); }
