#include "main/encode/InputImage.h"

#include "main/encode/BmpReader.h"
#include "main/encode/InputFile.h"
#include "main/encode/PpmReader.h"

TBitmap NewRegionBitmap(int width, int height) {
  const TPixelFormat format =
      DeviceFormat().BitsPerPixel == 32 ? TPixelFormat::pfDevice : TPixelFormat::pf32bit;
  return TBitmap(width, height, format);
}

TBitmap ReadInputImage(TStream& stream) {
  TInputFile file(stream);
  if (file.Size() == 0) {
    throw EInputImage("empty file");
  }
  std::uint8_t magic[2] = {0, 0};
  file.Peek(magic, 2);
  if (magic[0] == 'P' && magic[1] == '6') {
    return ReadPpm(file);
  }
  if (magic[0] == 'B' && magic[1] == 'M') {
    return ReadBmp(file);
  }
  throw EInputImage("not a binary PPM (P6) or BMP file");
}
