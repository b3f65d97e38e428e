#include "codecs/gif/GifImage.h"

#include <algorithm>
#include <memory>

#include "codecs/gif/GifItem.h"
#include "gfx/Stream.h"

TGIFSettings& GIFDefaultSettings() {
  static TGIFSettings settings;
  return settings;
}

TGIFImage::TGIFImage()
    : ReductionMethod(GIFDefaultSettings().ReductionMethod),
      ReductionBitDepth(GIFDefaultSettings().ReductionBitDepth),
      DiffusionMode(GIFDefaultSettings().DiffusionMode),
      CompressionKind(GIFDefaultSettings().CompressionKind),
      header_(this),
      images_(this) {}

TGIFImage::~TGIFImage() = default;

void TGIFImage::Clear() {
  images_.Clear();
  header_.Clear();
}

void TGIFImage::Assign(TBitmap& bitmap) {
  Clear();
  auto frame = std::make_unique<TGIFSubImage>(this);
  frame->Assign(bitmap);  // on an error the frame is destroyed here
  images_.Add(std::move(frame));
}

TGIFVersion TGIFImage::Version() const {
  TGIFVersion version = gvUnknown;
  for (int i = 0; i < images_.Count() && version != gv89a; ++i)
    version = std::max(version, images_[i].Version());
  return version;
}

int TGIFImage::BitsPerPixel() const {
  int bits = header_.ColorMap().BitsPerPixel();
  for (int i = 0; i < images_.Count(); ++i)
    bits = std::max(bits, images_[i].ColorMap().BitsPerPixel());
  return bits;
}

void TGIFImage::FrameExtentChanged(const TGIFSubImage& frame) {
  TGIFLogicalScreenDescriptor& screen = header_.Descriptor();
  int right = frame.Left() + frame.Width();  // at most 65535, checked by the frame
  int bottom = frame.Top() + frame.Height();
  if (screen.ScreenWidth < right) {
    if (screen.ScreenWidth != 0) {
      GIFWarning(this, "Image width too small for contained frames");
      GIFWarning(this, "Image exceeds Logical Screen size");
    }
    screen.ScreenWidth = std::uint16_t(right);
  }
  if (screen.ScreenHeight < bottom) {
    if (screen.ScreenHeight != 0) {
      GIFWarning(this, "Image height too small for contained frames");
      GIFWarning(this, "Image exceeds Logical Screen size");
    }
    screen.ScreenHeight = std::uint16_t(bottom);
  }
}

void TGIFImage::SaveToStream(TStream& stream) {
  header_.SaveToStream(stream);
  images_.SaveToStream(stream);
  TGIFTrailer trailer(this);
  trailer.SaveToStream(stream);
}
