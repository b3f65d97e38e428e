#include "main/encode/RegionEncoders.h"

#include "codecs/output/BmpWriter.h"
#include "codecs/output/JpegImage.h"
#include "gfx/Bitmap.h"
#include "gfx/Errors.h"

// The build defines these once the GIF and PNG encoders are part of it.
#if defined(FRAMLET_ENCODE_HAS_GIF)
#include "codecs/gif/GifImage.h"
#endif
#if defined(FRAMLET_ENCODE_HAS_PNG)
#include "codecs/png/PngImage.h"
#endif

namespace {

#if defined(FRAMLET_ENCODE_HAS_GIF)
void SaveGif(TBitmap& region, TStream& stream) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  TGIFImage image;
  image.Assign(region);
  image.SaveToStream(stream);
}
#endif

#if defined(FRAMLET_ENCODE_HAS_PNG)
void SavePng(TBitmap& region, TStream& stream) {
  TPNGObject image;
  image.Assign(region);
  image.SaveToStream(stream);
}
#endif

void SaveJpg(TBitmap& region, TStream& stream) {
  TJPEGImage image;
  image.Assign(region);
  image.SaveToStream(stream);
}

}  // namespace

bool ParseOutputFormat(const std::string& name, TOutputFormat& format) {
  if (name == "gif") {
    format = TOutputFormat::Gif;
  } else if (name == "png") {
    format = TOutputFormat::Png;
  } else if (name == "jpg") {
    format = TOutputFormat::Jpg;
  } else if (name == "bmp") {
    format = TOutputFormat::Bmp;
  } else {
    return false;
  }
  return true;
}

bool HasEncoder(TOutputFormat format) {
  switch (format) {
    case TOutputFormat::Gif:
#if defined(FRAMLET_ENCODE_HAS_GIF)
      return true;
#else
      return false;
#endif
    case TOutputFormat::Png:
#if defined(FRAMLET_ENCODE_HAS_PNG)
      return true;
#else
      return false;
#endif
    case TOutputFormat::Jpg:
    case TOutputFormat::Bmp:
      return true;
  }
  return false;
}

void SaveRegion(TOutputFormat format, TBitmap& region, TStream& stream) {
  switch (format) {
    case TOutputFormat::Bmp:
      SaveBitmapToStream(region, stream);
      return;
    case TOutputFormat::Jpg:
      SaveJpg(region, stream);
      return;
    case TOutputFormat::Gif:
#if defined(FRAMLET_ENCODE_HAS_GIF)
      SaveGif(region, stream);
      return;
#else
      break;
#endif
    case TOutputFormat::Png:
#if defined(FRAMLET_ENCODE_HAS_PNG)
      SavePng(region, stream);
      return;
#else
      break;
#endif
  }
  throw Exception("this build has no encoder for that format");
}
