#include "gfx/Stream.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "gfx/Errors.h"

#ifdef _WIN32
#include <wchar.h>

#include "gfx/TextEncoding.h"
#endif

// ---- TStream ----

void TStream::WriteWord(std::uint16_t value) {
  const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
  WriteBuffer(bytes, sizeof bytes);
}

void TStream::WriteDWord(std::uint32_t value) {
  const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                 std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
  WriteBuffer(bytes, sizeof bytes);
}

// ---- TMemoryStream ----

void TMemoryStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  if (count > bytes_.max_size() - position_) throw EWriteError("Stream write error");
  const std::size_t end = position_ + count;
  try {
    if (end > bytes_.size()) bytes_.resize(end);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: a memory stream of " + std::to_string(end) +
                       " bytes cannot be allocated");
  }
  std::memcpy(bytes_.data() + position_, data, count);
  position_ = end;
}

std::size_t TMemoryStream::Read(void* data, std::size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t available = bytes_.size() - position_;
  if (count > available) count = available;
  if (count != 0) std::memcpy(data, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void TMemoryStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

void TMemoryStream::SetPosition(std::uint64_t position) {
  // Past the end is allowed, as for files: a later write fills the gap with 0.
  if (position > bytes_.max_size()) throw EStreamError("Stream position out of range");
  position_ = std::size_t(position);
}

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

// ---- TFileStream ----

namespace {

std::FILE* OpenHostFile(const std::string& hostPath, TFileMode mode) {
#ifdef _WIN32
  const std::u16string wide = Utf8ToUtf16(hostPath);
  const std::wstring widePath(wide.begin(), wide.end());
  return _wfopen(widePath.c_str(), mode == TFileMode::fmCreate ? L"w+b" : L"rb");
#else
  return std::fopen(hostPath.c_str(), mode == TFileMode::fmCreate ? "w+b" : "rb");
#endif
}

int SeekTo(std::FILE* file, std::uint64_t position, int origin) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(position), origin);
#else
  return fseeko(file, static_cast<off_t>(position), origin);
#endif
}

std::int64_t Tell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ftello(file);
#endif
}

std::string ErrorReason(int error) { return std::strerror(error); }

}  // namespace

TFileStream::TFileStream(const std::string& path, TFileMode mode) : path_(path) {
  errno = 0;
  file_ = OpenHostFile(MapFilePath(path), mode);
  if (file_ == nullptr) {
    const std::string reason = ErrorReason(errno);
    if (mode == TFileMode::fmCreate) {
      throw EFCreateError("Cannot create file \"" + path + "\". " + reason);
    }
    throw EFOpenError("Cannot open file \"" + path + "\". " + reason);
  }
}

TFileStream::~TFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void TFileStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  if (file_ == nullptr) throw EWriteError("Stream write error");
  SwitchTo(TAccess::Write);
  if (std::fwrite(data, 1, count, file_) != count) throw EWriteError("Stream write error");
}

std::size_t TFileStream::Read(void* data, std::size_t count) {
  if (file_ == nullptr || count == 0) return 0;
  SwitchTo(TAccess::Read);
  return std::fread(data, 1, count, file_);
}

void TFileStream::SwitchTo(TAccess access) {
  if (lastAccess_ != TAccess::None && lastAccess_ != access) SeekTo(file_, 0, SEEK_CUR);
  lastAccess_ = access;
}

void TFileStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

std::uint64_t TFileStream::Position() const {
  if (file_ == nullptr) return 0;
  const std::int64_t position = Tell(file_);
  return position < 0 ? 0 : std::uint64_t(position);
}

void TFileStream::SetPosition(std::uint64_t position) {
  if (file_ == nullptr || position > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ||
      SeekTo(file_, position, SEEK_SET) != 0) {
    throw EStreamError("Stream seek error");
  }
  lastAccess_ = TAccess::None;
}

std::uint64_t TFileStream::Size() const {
  if (file_ == nullptr) return 0;
  const std::int64_t here = Tell(file_);
  if (here < 0 || SeekTo(file_, 0, SEEK_END) != 0) return 0;
  const std::int64_t end = Tell(file_);
  SeekTo(file_, std::uint64_t(here), SEEK_SET);
  return end < 0 ? 0 : std::uint64_t(end);
}

void TFileStream::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = std::exchange(file_, nullptr);
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) throw EWriteError("Stream write error");
}

// ---- path mapping ----

namespace {

TPathMapper& PathMapper() {
  static TPathMapper mapper;
  return mapper;
}

}  // namespace

void SetFilePathMapper(TPathMapper mapper) { PathMapper() = std::move(mapper); }

std::string MapFilePath(const std::string& programPath) {
  const TPathMapper& mapper = PathMapper();
  return mapper ? mapper(programPath) : programPath;
}
