#include "codecs/input/InputError.h"

TBitmap NewRegionBitmap(int width, int height) {
  const TPixelFormat format =
      DeviceFormat().BitsPerPixel == 32 ? TPixelFormat::pfDevice : TPixelFormat::pf32bit;
  return TBitmap(width, height, format);
}
