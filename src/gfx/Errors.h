#pragma once
// The exception classes of the graphics layer and the streams. Every class
// carries the message shown by the application's standard exception display.

#include <stdexcept>
#include <string>

// Base of every error the program raises itself.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A memory request that cannot be met, including sizes whose byte count
// overflows: raised before anything is allocated.
class EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};

// A graphic that cannot be built or written (the base of GIFException).
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// An operation on a graphic in a state that does not allow it.
class EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A file stream that cannot be created or opened.
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Fewer bytes written than asked for (a full disk, a failing device).
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
