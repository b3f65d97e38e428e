#pragma once
// Exceptions of the PNG encoder. All derive directly from the program's base
// exception class, so the caller can catch them as one family or singly.

#include <string>

#include "codecs/png/PngLang.h"
#include "gfx/Errors.h"

// An operation needs the header chunk, and the chunk list does not start with one.
class EPNGHeaderNotPresent : public Exception {
 public:
  EPNGHeaderNotPresent() : Exception(png_lang::HeaderNotPresentText) {}
};

// CopyChunk was given a chunk of another class.
class EPngError : public Exception {
 public:
  explicit EPngError(const std::string& message = png_lang::ChunksNotCompatibleText)
      : Exception(message) {}
};

// A PNG image needs at least one row and one column.
class EPNGNoImageData : public Exception {
 public:
  EPNGNoImageData() : Exception(png_lang::EmptyImageText) {}
};

class EPNGUnknownInterlace : public Exception {
 public:
  EPNGUnknownInterlace() : Exception(png_lang::UnknownInterlaceText) {}
};

// zlib refused to start or to continue the deflate stream.
class EPNGZLIBError : public Exception {
 public:
  using Exception::Exception;
};
