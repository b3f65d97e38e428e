#include "codecs/output/JpegImage.h"

#include "codecs/output/JpegCompressor.h"
#include "gfx/Bitmap.h"

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Assign(const TBitmap& bitmap) {
  data_.reset();  // nothing of an earlier bitmap survives a failed compression
  auto data = std::make_shared<TJPEGData>();
  CompressJpeg(bitmap, data->Data.Bytes());
  data_ = std::move(data);
}

void TJPEGImage::SaveToStream(TStream& stream) const {
  if (data_ && !data_->Data.Bytes().empty()) {
    const std::vector<std::uint8_t>& bytes = data_->Data.Bytes();
    stream.WriteBuffer(bytes.data(), bytes.size());
  }
}
