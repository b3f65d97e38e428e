#include "main/encode/FailureText.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "codecs/output/JpegError.h"
#include "gfx/Errors.h"

namespace {

// The usual causes by name; others in the C library's words.
std::string CauseOf(int systemError) {
  switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "disk full";
    case EACCES:
    case EPERM:
      return "access denied";
    case ENOENT:
    case ENOTDIR:
      return "path not found";
    case EROFS:
      return "read-only file system";
    case EISDIR:
      return "a folder of that name exists";
    case 0:
      return "write error";
    default:
      return std::strerror(systemError);
  }
}

// The cause a stream error carries, when the platform named one.
std::string CauseOf(TFileErrorCause cause) {
  switch (cause) {
    case TFileErrorCause::DiskFull:
      return "disk full";
    case TFileErrorCause::AccessDenied:
      return "access denied";
    case TFileErrorCause::PathNotFound:
      return "path not found";
    case TFileErrorCause::FileNotFound:
      return "file not found";
    case TFileErrorCause::FileExists:
      return "a file of that name exists";
    case TFileErrorCause::ReadOnlyFileSystem:
      return "read-only file system";
    case TFileErrorCause::TooManyLinks:
      return "too many symbolic links";
    case TFileErrorCause::NameTooLong:
      return "name too long";
    case TFileErrorCause::IsAFolder:
      return "a folder of that name exists";
    case TFileErrorCause::NotAFile:
      return "not a regular file";
    case TFileErrorCause::NotAllowedHere:
      return "no new files allowed there";
    case TFileErrorCause::None:
    case TFileErrorCause::Unknown:
      break;
  }
  return std::string();
}

std::string StreamCause(const EStreamError& error, int systemError) {
  const std::string named = CauseOf(error.Cause());
  return named.empty() ? CauseOf(systemError) : named;
}

}  // namespace

std::string SaveFailureText(const std::exception& error, int systemError) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
      dynamic_cast<const EOutOfMemory*>(&error) != nullptr)
    return "out of memory";
  if (const auto* jpeg = dynamic_cast<const EJPEG*>(&error))
    return "JPEG compression failed: " + jpeg->Description();
  if (const auto* create = dynamic_cast<const EFCreateError*>(&error))
    return "cannot be created: " + StreamCause(*create, systemError);
  if (const auto* write = dynamic_cast<const EWriteError*>(&error))
    return "cannot be written: " + StreamCause(*write, systemError);
  return error.what();  // the encoders' own messages are English sentences
}
