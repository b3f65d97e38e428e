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

}  // namespace

std::string SaveFailureText(const std::exception& error, int systemError) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
      dynamic_cast<const EOutOfMemory*>(&error) != nullptr)
    return "out of memory";
  if (const auto* jpeg = dynamic_cast<const EJPEG*>(&error))
    return "JPEG compression failed: " + jpeg->Description();
  if (dynamic_cast<const EFCreateError*>(&error) != nullptr)
    return "cannot be created: " + CauseOf(systemError);
  if (dynamic_cast<const EWriteError*>(&error) != nullptr)
    return "cannot be written: " + CauseOf(systemError);
  return error.what();  // the encoders' own messages are English sentences
}
