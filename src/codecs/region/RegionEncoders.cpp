#include "codecs/region/RegionEncoders.h"

#include <string_view>

#include "codecs/gif/GifImage.h"
#include "codecs/output/BmpWriter.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

bool ParseOutputFormat(const std::string& name, TOutputFormat& format) {
  for (TOutputFormat candidate :
       {TOutputFormat::Bmp, TOutputFormat::Gif, TOutputFormat::Jpg, TOutputFormat::Png}) {
    const std::string_view extension = ExtensionOf(candidate);  // with its dot
    if (!extension.empty() && name == extension.substr(1)) {
      format = candidate;
      return true;
    }
  }
  return false;
}

const char* ExtensionOf(TOutputFormat format) {
  switch (format) {
    case TOutputFormat::Bmp:
      return ".bmp";
    case TOutputFormat::Gif:
      return ".gif";
    case TOutputFormat::Jpg:
      return ".jpg";
    case TOutputFormat::Png:
      return ".png";
  }
  return "";
}

void SaveRegionAsBmp(const TBitmap& region, TStream& stream) { SaveBitmapToStream(region, stream); }

void SaveRegionAsGif(TBitmap& region, TGIFImage& gif, TStream& stream) {
  SetForcedColorReduction(rmOctreeWithSystemColors);
  gif.Assign(region);
  gif.SaveToStream(stream);
}

bool GifConvertsRegion(const TBitmap& region) {
  switch (region.PixelFormat()) {
    case TPixelFormat::pf1bit:
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit:
    case TPixelFormat::pf24bit:
      return false;
    default:
      return !region.Empty();
  }
}

void ConvertRegionForGif(TBitmap& region) {
  if (GifConvertsRegion(region)) region.SetPixelFormat(TPixelFormat::pf24bit);
}

TBitmap ConvertedForGif(const TBitmap& region) {
  if (!GifConvertsRegion(region)) return region;
  // Converted row by row into 24-bit memory, as SetPixelFormat does, without
  // first copying the region at its own depth.
  TBitmap converted(region.Width(), region.Height(), TPixelFormat::pf24bit);
  converted.Canvas().BitBlt(0, 0, region.Width(), region.Height(), region, 0, 0);
  converted.Transparent = region.Transparent;
  converted.TransparentColor = region.TransparentColor;
  return converted;
}

bool GifConversionKeepsJpegAndPng(const TBitmap& region) {
  return !GifConvertsRegion(region) || region.BitsPerPixel() == 32;
}

void SaveRegionAsJpg(const TBitmap& region, TJPEGImage& jpeg, TStream& stream) {
  jpeg.Assign(region);
  jpeg.SaveToStream(stream);
}

void SaveRegionAsPng(const TBitmap& region, TPNGObject& png, TStream& stream) {
  png.SaveBitmapToStream(region, stream);
}

void SaveRegion(TOutputFormat format, TBitmap& region, const TRegionEncoders& encoders,
                TStream& stream) {
  switch (format) {
    case TOutputFormat::Bmp:
      SaveRegionAsBmp(region, stream);
      return;
    case TOutputFormat::Gif:
      SaveRegionAsGif(region, encoders.Gif, stream);
      return;
    case TOutputFormat::Jpg:
      SaveRegionAsJpg(region, encoders.Jpeg, stream);
      return;
    case TOutputFormat::Png:
      SaveRegionAsPng(region, encoders.Png, stream);
      return;
  }
}
