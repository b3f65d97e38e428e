#include "codecs/gif/GifSubImage.h"

#include <memory>
#include <string>

#include "codecs/gif/GifEncoder.h"
#include "codecs/gif/GifException.h"
#include "codecs/gif/GifImage.h"
#include "codecs/gif/LzwPipeline.h"
#include "gfx/Bitmap.h"
#include "gfx/Stream.h"

TGIFSubImage::TGIFSubImage(TGIFImage* image) : TGIFItem(image), extensions_(image) {}

TGIFSubImage::~TGIFSubImage() = default;

void TGIFSubImage::Clear() {
  extensions_.Clear();
  colorMap_.Clear();
  data_ = TZeroedBlock();
  descriptor_.Width = 0;
  descriptor_.Height = 0;
  bitmap_.reset();
  compressed_.reset();
}

bool TGIFSubImage::Empty() const {
  return data_.Size() == 0 || descriptor_.Width == 0 || descriptor_.Height == 0;
}

TGIFVersion TGIFSubImage::Version() const {
  return colorMap_.Optimized() || extensions_.Count() > 0 ? gv89a : gv87a;
}

namespace {
// `value` as a 16-bit field, raised when it or the frame's far edge
// (`value` + `other`) would not fit: a wrapped size would corrupt the file.
std::uint16_t CheckedField(int value, int other, const char* name) {
  if (value < 0 || std::int64_t(value) + other > TGIFSubImage::MaxExtent)
    throw GIFException(std::string("Image ") + name + " exceeds the GIF limit of 65535 pixels");
  return std::uint16_t(value);
}
}  // namespace

void TGIFSubImage::SetLeft(int left) {
  descriptor_.Left = CheckedField(left, Width(), "left edge");
  if (Image() != nullptr) Image()->FrameExtentChanged(*this);
}

void TGIFSubImage::SetTop(int top) {
  descriptor_.Top = CheckedField(top, Height(), "top edge");
  if (Image() != nullptr) Image()->FrameExtentChanged(*this);
}

void TGIFSubImage::SetWidth(int width) {
  descriptor_.Width = CheckedField(width, Left(), "width");
  if (Image() != nullptr) Image()->FrameExtentChanged(*this);
}

void TGIFSubImage::SetHeight(int height) {
  descriptor_.Height = CheckedField(height, Top(), "height");
  if (Image() != nullptr) Image()->FrameExtentChanged(*this);
}

void TGIFSubImage::Prepare() {
  if (colorMap_.Count() > 0) {
    std::uint8_t flags = 0x80;                                  // local colour table present
    if (colorMap_.Optimized()) flags |= 0x20;                   // local table sorted
    flags |= std::uint8_t((colorMap_.BitsPerPixel() - 1) & 7);  // table size
    descriptor_.PackedFields = flags;
  } else {
    descriptor_.PackedFields &= 0x58;  // keep interlace and the reserved bits
  }
}

void TGIFSubImage::SaveToStream(TStream& stream) {
  extensions_.SaveToStream(stream);
  if (Empty()) return;

  Prepare();
  stream.WriteByte(descriptor_.Separator);
  stream.WriteWord(descriptor_.Left);
  stream.WriteWord(descriptor_.Top);
  stream.WriteWord(descriptor_.Width);
  stream.WriteWord(descriptor_.Height);
  stream.WriteByte(descriptor_.PackedFields);
  colorMap_.SaveToStream(stream);
  CompressData(stream);
}

void TGIFSubImage::CompressData(TStream& stream) {
  TGIFFrameData frame;
  if (colorMap_.Count() > 0) {
    frame.BitsPerPixel = colorMap_.BitsPerPixel();
    frame.ColorCount = colorMap_.Count();
  } else {
    frame.BitsPerPixel = Image() != nullptr ? Image()->BitsPerPixel() : 0;
    frame.ColorCount = 1 << frame.BitsPerPixel;
  }
  frame.Width = Width();
  frame.Height = Height();
  // The setters move the bounds without touching the indices; the encoder
  // reads Width x Height of them.
  if (data_.Size() != std::size_t(frame.Width) * std::size_t(frame.Height))
    throw GIFException("Image data does not match the frame size");
  frame.Interlaced = Interlaced();
  frame.Indices = data_.Data();

  TGIFCompression kind =
      Image() != nullptr ? Image()->CompressionKind : GIFDefaultSettings().CompressionKind;
  if (kind != gcLzwCompression) throw GIFException("Unsupported compression method");
  // Written once: a second save compresses afresh, to the same bytes.
  std::unique_ptr<TCompressedFrame> compressed = std::move(compressed_);
  if (compressed && compressed->Matches(frame)) {
    compressed->Data.WriteTo(stream);
    return;
  }
  auto encoder = std::make_unique<TLZWEncoder>();  // some 70 KB of tables: not on the stack
  encoder->Encode(stream, frame);
}
