#pragma once
// The exception classes of the graphics layer and the streams. Every class
// carries the message shown by the application's standard exception display.

#include <cstddef>
#include <cstdint>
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

// Why a file could not be opened, created, written or renamed: the platform
// maps its own codes (errno, GetLastError) to these.
enum class TFileErrorCause : std::uint8_t {
  None,     // no failure
  Unknown,  // a failure the platform gives no usable reason for
  DiskFull,
  AccessDenied,  // no permission, read-only, or in use by another program
  PathNotFound,  // the folder (or drive) does not exist
  FileNotFound,
  FileExists,  // a new file was asked for and one is there
  ReadOnlyFileSystem,
  TooManyLinks,    // a loop of symbolic links, or too many of them
  NameTooLong,     // the path or one of its names
  IsAFolder,       // a folder where a file is wanted
  NotAFile,        // a pipe, device or socket where a regular file is wanted
  NotAllowedHere,  // a file system that makes no new entries there (/proc)
};
constexpr std::size_t FileErrorCauseCount = std::size_t(TFileErrorCause::NotAllowedHere) + 1;

// The cause as an English sentence ("The disk is full."); empty for None and
// Unknown.
std::string FileErrorCauseText(TFileErrorCause cause);

enum class TFileOperation : std::uint8_t { Open, Create, Write, Read, Rename };

// "Cannot write file "PATH". The disk is full." (the sentence left out when
// the cause is unknown).
std::string FileErrorText(TFileOperation operation, const std::string& path, TFileErrorCause cause);

// Every stream error carries a cause; memory streams and encoders leave it
// Unknown.
class EStreamError : public Exception {
 public:
  explicit EStreamError(const std::string& message,
                        TFileErrorCause cause = TFileErrorCause::Unknown)
      : Exception(message), cause_(cause) {}
  TFileErrorCause Cause() const { return cause_; }

 private:
  TFileErrorCause cause_;
};

// A file that cannot be created or opened.
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Fewer bytes written than asked for (a full disk, a failing device), a
// failed close, or a complete file that cannot get its name.
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
