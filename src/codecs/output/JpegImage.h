#pragma once
// TJPEGImage: a bitmap as a JPEG file (quality 90, colour, baseline).

#include <memory>
#include <string>

#include "gfx/Stream.h"

class TBitmap;

// The compressed data of one assigned bitmap: a complete JPEG file.
struct TJPEGData {
  TMemoryStream Data;
};

class TJPEGImage {
 public:
  TJPEGImage();
  ~TJPEGImage();

  // Replaces the compressed data with that of `bitmap`, compressed now (the
  // bitmap copy it would otherwise keep serves only this compression). A
  // bitmap without pixels gives empty data. Raises EJPEG on a libjpeg error;
  // the object then holds no data.
  void Assign(const TBitmap& bitmap);

  // Writes the compressed data, unchanged however often it is saved.
  void SaveToStream(TStream& stream) const;

  // The data object a save writes; null before the first Assign.
  const TJPEGData* Data() const { return data_.get(); }

  // The platform's defaults, which the program never changes.
  static constexpr int CompressionQuality = 90;
  static constexpr bool Grayscale = false;
  static constexpr bool ProgressiveEncoding = false;

 private:
  std::shared_ptr<const TJPEGData> data_;
};
