#pragma once
// The error every libjpeg failure becomes.

#include <string>

#include "gfx/Errors.h"

class EJPEG : public EInvalidGraphic {
 public:
  // `messageCode` is libjpeg's message code (jpeg_error_mgr::msg_code);
  // `description` libjpeg's own English text for it, with its parameters.
  // The exception's message is the platform's "JPEG-Fehler #code".
  explicit EJPEG(int messageCode, std::string description = std::string());

  int MessageCode() const { return messageCode_; }
  // What went wrong in plain English, for tools that show it; libjpeg's
  // text, or "libjpeg error CODE" when there is none.
  const std::string& Description() const { return description_; }

 private:
  int messageCode_;
  std::string description_;
};
