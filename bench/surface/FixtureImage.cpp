#include "FixtureImage.h"

#include "conformance/common/FixtureImages.h"

TBitmap LoadFixtureDesktop(const std::string& fileName) {
  return BitmapOf(LoadPng(FixturePath(fileName)));
}
