#include "codecs/output/JpegError.h"

namespace {

std::string JpegErrorText(int messageCode) { return "JPEG-Fehler #" + std::to_string(messageCode); }

}  // namespace

EJPEG::EJPEG(int messageCode)
    : EInvalidGraphic(JpegErrorText(messageCode)), messageCode_(messageCode) {}
