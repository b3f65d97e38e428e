#include "codecs/output/JpegError.h"

#include <utility>

namespace {

std::string JpegErrorText(int messageCode) { return "JPEG-Fehler #" + std::to_string(messageCode); }

}  // namespace

EJPEG::EJPEG(int messageCode, std::string description)
    : EInvalidGraphic(JpegErrorText(messageCode)),
      messageCode_(messageCode),
      description_(description.empty() ? "libjpeg error " + std::to_string(messageCode)
                                       : std::move(description)) {}
