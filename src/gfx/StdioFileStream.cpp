#include "gfx/StdioFileStream.h"

#include <sys/types.h>

#include <cerrno>
#include <limits>
#include <new>
#include <utility>

// Built with 64-bit file offsets (see the gfx CMakeLists), so fseeko and
// ftello reach past 2 GiB in the 32-bit Windows build too.

TFileErrorCause FileErrorCauseOfErrno(int error, TFileErrorCause missing) {
  switch (error) {
    case 0:
      return TFileErrorCause::Unknown;
    case ENOSPC:
      return TFileErrorCause::DiskFull;
    case EACCES:
    case EPERM:
    case EBUSY:
      return TFileErrorCause::AccessDenied;
    case EROFS:
      return TFileErrorCause::ReadOnlyFileSystem;
    case ELOOP:
      return TFileErrorCause::TooManyLinks;
    case ENAMETOOLONG:
      return TFileErrorCause::NameTooLong;
    case EISDIR:
      return TFileErrorCause::IsAFolder;
    case ENOENT:
      return missing;
    case ENOTDIR:
      return TFileErrorCause::PathNotFound;
    case EEXIST:
      return TFileErrorCause::FileExists;
    default:
      return TFileErrorCause::Unknown;
  }
}

namespace {
// The C library's own buffer is a few kilobytes; the encoders write in small
// pieces (255-byte GIF blocks, one BMP row at a time), so a larger one
// saves most of the system calls.
constexpr std::size_t kStreamBufferSize = 64 * 1024;
}  // namespace

TStdioFileStream::TStdioFileStream(std::FILE* file, std::string path)
    : TFileStream(std::move(path)), file_(file) {
  // Before any reading or writing, as the C library requires (and with our
  // own memory: given none, glibc keeps its default size). Without the
  // larger buffer the stream works the same.
  if (file_ == nullptr) return;
  buffer_.reset(new (std::nothrow) char[kStreamBufferSize]);
  if (buffer_) std::setvbuf(file_, buffer_.get(), _IOFBF, kStreamBufferSize);
}

TStdioFileStream::~TStdioFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void TStdioFileStream::RaiseWriteError(int error) const {
  const TFileErrorCause cause = FileErrorCauseOfErrno(error, TFileErrorCause::PathNotFound);
  throw EWriteError(FileErrorText(TFileOperation::Write, Path(), cause), cause);
}

void TStdioFileStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  if (file_ == nullptr) RaiseWriteError(0);
  SwitchTo(TAccess::Write);
  errno = 0;
  if (std::fwrite(data, 1, count, file_) != count) RaiseWriteError(errno);
}

std::size_t TStdioFileStream::Read(void* data, std::size_t count) {
  if (file_ == nullptr || count == 0) return 0;
  SwitchTo(TAccess::Read);
  errno = 0;
  const std::size_t got = std::fread(data, 1, count, file_);
  if (got < count && std::ferror(file_)) {
    const TFileErrorCause cause = FileErrorCauseOfErrno(errno);
    throw EReadError(FileErrorText(TFileOperation::Read, Path(), cause), cause);
  }
  return got;
}

void TStdioFileStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

void TStdioFileStream::SwitchTo(TAccess access) {
  if (lastAccess_ != TAccess::None && lastAccess_ != access) fseeko(file_, 0, SEEK_CUR);
  lastAccess_ = access;
}

std::uint64_t TStdioFileStream::Position() const {
  if (file_ == nullptr) return 0;
  const auto position = ftello(file_);
  return position < 0 ? 0 : std::uint64_t(position);
}

void TStdioFileStream::SetPosition(std::uint64_t position) {
  if (file_ == nullptr || position > std::uint64_t(std::numeric_limits<off_t>::max()) ||
      fseeko(file_, off_t(position), SEEK_SET) != 0) {
    throw EStreamError("Stream seek error");
  }
  lastAccess_ = TAccess::None;
}

std::uint64_t TStdioFileStream::Size() const {
  if (file_ == nullptr) return 0;
  const auto here = ftello(file_);
  if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return 0;
  const auto end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return end < 0 ? 0 : std::uint64_t(end);
}

void TStdioFileStream::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = std::exchange(file_, nullptr);
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const int flushError = errno;
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) RaiseWriteError(flushError);
  if (!closed) RaiseWriteError(errno);
}
