#pragma once
// TGIFImage: a GIF image in memory (header, frames) that imports a bitmap and
// writes itself as a GIF file.
//
//   SetForcedColorReduction(rmOctreeWithSystemColors);
//   TGIFImage gif;
//   gif.Assign(bitmap);  // leaves a true-colour `bitmap` at 24 bits per pixel
//   gif.SaveToStream(stream);

#include <cstdint>
#include <functional>
#include <string>

#include "codecs/gif/ColorReduction.h"
#include "codecs/gif/GifException.h"
#include "codecs/gif/GifHeader.h"
#include "codecs/gif/GifSubImage.h"

class TBitmap;
class TStream;

// Frame data encoder. Run-length encoding is not provided: saving with it
// raises GIFException.
enum TGIFCompression : std::uint8_t { gcLzwCompression = 0, gcRleCompression = 1 };

// Encoder settings; each new TGIFImage copies the unit-wide defaults.
struct TGIFSettings {
  TColorReduction ReductionMethod = rmWebCube216;
  int ReductionBitDepth = 8;  // 2^n colours for rmOctreeColors
  TDitherMode DiffusionMode = dmNoDiffusion;
  TGIFCompression CompressionKind = gcLzwCompression;
};
TGIFSettings& GIFDefaultSettings();

class TGIFImage {
 public:
  TGIFImage();
  ~TGIFImage();
  TGIFImage(const TGIFImage&) = delete;
  TGIFImage& operator=(const TGIFImage&) = delete;

  // Replaces the contents with one frame imported from `bitmap`. On an error
  // the image is left empty and the error propagates.
  void Assign(TBitmap& bitmap);
  // Header, every frame, trailer. Raises "Unsupported GIF version" without
  // frames before anything is written.
  void SaveToStream(TStream& stream);

  // No frames, empty global table, screen 0 x 0.
  void Clear();
  bool Empty() const { return images_.Count() == 0; }

  TGIFHeader& Header() { return header_; }
  const TGIFHeader& Header() const { return header_; }
  TGIFImageList& Images() { return images_; }
  const TGIFImageList& Images() const { return images_; }

  // The highest version any frame needs (gvUnknown without frames).
  TGIFVersion Version() const;
  // Largest bits per pixel of the global and every local colour table.
  int BitsPerPixel() const;
  // Grows the logical screen to contain `frame`.
  void FrameExtentChanged(const TGIFSubImage& frame);

  TColorReduction ReductionMethod;
  int ReductionBitDepth;
  TDitherMode DiffusionMode;
  TGIFCompression CompressionKind;

  // Receives the encoder's warnings; unset by default.
  std::function<void(const std::string&)> OnWarning;

 private:
  TGIFHeader header_;
  TGIFImageList images_;
};
