#include "surface/SaveEstimate.h"

double EstimateSaveSeconds(std::int64_t pixels, const TFileTargets& targets) {
  // Seconds per pixel of each writer.
  double perPixel = 0.0;
  if (targets.Bmp) perPixel += 0.00000014;
  if (targets.Gif) perPixel += 0.00000173;
  if (targets.Jpg) perPixel += 0.00000019;
  if (targets.Png) perPixel += 0.00000021;
  return double(pixels) * perPixel;
}
