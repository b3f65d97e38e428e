#pragma once
// The one error class the GIF encoder raises itself.

#include "gfx/Errors.h"

class GIFException : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};
