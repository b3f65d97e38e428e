#pragma once
// The four file outputs of a grabbed region, one function per format: the
// steps the program's delivery and the encoder tool both take, so that what
// is measured and tested is what users get.

#include <string>

class TBitmap;
class TGIFImage;
class TJPEGImage;
class TPNGObject;
class TStream;

// In the order a grab writes them.
enum class TOutputFormat { Bmp, Gif, Jpg, Png };

// Parses "bmp", "gif", "jpg" or "png"; false for anything else.
bool ParseOutputFormat(const std::string& name, TOutputFormat& format);
// ".bmp", ".gif", ".jpg", ".png".
const char* ExtensionOf(TOutputFormat format);

// Each writes `region` to `stream` through the given encoder object (its
// contents are replaced) and raises what the encoder raises.
void SaveRegionAsBmp(const TBitmap& region, TStream& stream);
// Forces the octree reduction with the system colours, and so converts a
// true-colour `region` in place to 24 bits per pixel (colours unchanged);
// every later output of the grab, and every later grab, receives it so.
void SaveRegionAsGif(TBitmap& region, TGIFImage& gif, TStream& stream);
// What SaveRegionAsGif does to `region` before it reads it: a true-colour
// region becomes 24 bits per pixel, colours unchanged; an indexed (1, 4, 8
// bits) or a 24-bit one stays as it is. Done first, the GIF output only reads
// the region, so the outputs of a grab can run side by side.
bool GifConvertsRegion(const TBitmap& region);
void ConvertRegionForGif(TBitmap& region);
// A new bitmap holding `region` as ConvertRegionForGif leaves it; `region`
// stays as it is.
TBitmap ConvertedForGif(const TBitmap& region);
// Whether the JPEG and PNG outputs give the same bytes from `region` as from
// its conversion for the GIF output: so for a 32-bit region, which converts
// by dropping each pixel's fourth byte, the one they never read.
bool GifConversionKeepsJpegAndPng(const TBitmap& region);
void SaveRegionAsJpg(const TBitmap& region, TJPEGImage& jpeg, TStream& stream);
void SaveRegionAsPng(const TBitmap& region, TPNGObject& png, TStream& stream);

// The encoder objects the outputs reuse from grab to grab.
struct TRegionEncoders {
  TGIFImage& Gif;
  TJPEGImage& Jpeg;
  TPNGObject& Png;
};

// The function of `format`.
void SaveRegion(TOutputFormat format, TBitmap& region, const TRegionEncoders& encoders,
                TStream& stream);
