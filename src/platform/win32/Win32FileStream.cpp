#include "platform/win32/Win32FileStream.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gfx/Errors.h"
#include "platform/win32/Win32FileSystem.h"

namespace {

// Large enough that a grab's PNG of a 1080p screen goes out in one write at
// its end: under Wine a WriteFile made while other threads of the program
// write (the grab's other files) can wait for milliseconds, whatever its size.
constexpr std::size_t kBufferSize = 1024 * 1024;

// WriteFile and ReadFile take at most 4 GiB - 1 at a time; a large piece
// goes in steps of this.
constexpr DWORD kLargestStep = 1u << 30;

}  // namespace

TWin32FileStream::TWin32FileStream(HANDLE handle, std::string path)
    : TFileStream(std::move(path)), handle_(handle) {
  pending_.reserve(kBufferSize);
}

TWin32FileStream::~TWin32FileStream() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  try {
    Flush();
  } catch (const EStreamError&) {
    // A destructor must not raise; a writer that wants to know calls Close.
  }
  CloseHandle(handle_);
}

void TWin32FileStream::RaiseWriteError(DWORD error) const {
  TFileErrorCause cause = FileErrorCauseOfWin32(error);
  if (cause == TFileErrorCause::None) cause = TFileErrorCause::Unknown;
  throw EWriteError(FileErrorText(TFileOperation::Write, Path(), cause), cause);
}

void TWin32FileStream::WriteOut(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const DWORD step = count > kLargestStep ? kLargestStep : DWORD(count);
    DWORD written = 0;
    if (!WriteFile(handle_, data, step, &written, nullptr)) RaiseWriteError(GetLastError());
    // A full disk may take nothing without reporting an error.
    if (written == 0) RaiseWriteError(ERROR_DISK_FULL);
    data += written;
    count -= written;
  }
}

void TWin32FileStream::Flush() {
  // Emptied however the write ends, so a failed one is never tried again
  // (by the destructor); the buffer itself is kept for the next bytes.
  struct TEmptied {
    std::vector<std::uint8_t>& pending;
    ~TEmptied() { pending.clear(); }
  } emptied{pending_};
  WriteOut(pending_.data(), pending_.size());
}

void TWin32FileStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  if (handle_ == INVALID_HANDLE_VALUE) RaiseWriteError(ERROR_INVALID_HANDLE);
  const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
  if (pending_.size() + count > kBufferSize) Flush();
  if (count >= kBufferSize) {
    WriteOut(bytes, count);  // a large piece goes out as it is, without a copy
    return;
  }
  pending_.insert(pending_.end(), bytes, bytes + count);
}

std::size_t TWin32FileStream::Read(void* data, std::size_t count) {
  if (handle_ == INVALID_HANDLE_VALUE || count == 0) return 0;
  Flush();
  std::uint8_t* bytes = static_cast<std::uint8_t*>(data);
  std::size_t total = 0;
  while (total < count) {
    const std::size_t left = count - total;
    const DWORD step = left > kLargestStep ? kLargestStep : DWORD(left);
    DWORD got = 0;
    if (!ReadFile(handle_, bytes + total, step, &got, nullptr)) {
      const TFileErrorCause cause = FileErrorCauseOfWin32(GetLastError());
      throw EReadError(FileErrorText(TFileOperation::Read, Path(), cause), cause);
    }
    if (got == 0) break;  // the end of the file
    total += got;
  }
  return total;
}

void TWin32FileStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

std::uint64_t TWin32FileStream::Position() const {
  LARGE_INTEGER here{};
  if (handle_ == INVALID_HANDLE_VALUE || !SetFilePointerEx(handle_, {}, &here, FILE_CURRENT))
    return 0;
  return std::uint64_t(here.QuadPart) + pending_.size();
}

void TWin32FileStream::SetPosition(std::uint64_t position) {
  Flush();
  LARGE_INTEGER target{};
  target.QuadPart = LONGLONG(position);
  if (handle_ == INVALID_HANDLE_VALUE ||
      position > std::uint64_t(std::numeric_limits<LONGLONG>::max()) ||
      !SetFilePointerEx(handle_, target, nullptr, FILE_BEGIN)) {
    throw EStreamError("Stream seek error");
  }
}

std::uint64_t TWin32FileStream::Size() const {
  LARGE_INTEGER size{};
  if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size)) return 0;
  // Buffered bytes past the end count as written.
  return std::max(std::uint64_t(size.QuadPart), Position());
}

void TWin32FileStream::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  try {
    Flush();
  } catch (...) {
    CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    throw;
  }
  if (!CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) RaiseWriteError(GetLastError());
}
