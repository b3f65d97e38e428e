#pragma once
// The error every libjpeg failure becomes.

#include <string>

#include "gfx/Errors.h"

class EJPEG : public EInvalidGraphic {
 public:
  // `messageCode` is libjpeg's message code (jpeg_error_mgr::msg_code).
  explicit EJPEG(int messageCode);

  int MessageCode() const { return messageCode_; }

 private:
  int messageCode_;
};
