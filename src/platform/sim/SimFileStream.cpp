#include "platform/sim/SimFileStream.h"

#include <algorithm>
#include <system_error>

#include "gfx/Errors.h"

void TSimDisk::SetFree(std::optional<std::uint64_t> bytes) {
  const std::lock_guard<std::mutex> lock(mutex_);
  free_ = bytes;
}

std::optional<std::uint64_t> TSimDisk::Free() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return free_;
}

std::uint64_t TSimDisk::Take(std::uint64_t bytes) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!free_) return bytes;
  const std::uint64_t granted = std::min(bytes, *free_);
  *free_ -= granted;
  return granted;
}

void TSimDisk::Give(std::uint64_t bytes) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (free_) *free_ += bytes;
}

TSimFileStream::TSimFileStream(const std::filesystem::path& host, std::string programPath,
                               bool writable, TSimDisk& disk)
    : TFileStream(std::move(programPath)), disk_(disk), writable_(writable) {
  const std::ios::openmode mode =
      writable ? std::ios::in | std::ios::out | std::ios::binary : std::ios::in | std::ios::binary;
  file_.open(host, mode);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(host, error);
  size_ = error ? 0 : std::uint64_t(size);
}

void TSimFileStream::WriteBuffer(const void* data, std::size_t count) {
  if (count == 0) return;
  const auto fail = [this](TFileErrorCause cause) {
    throw EWriteError(FileErrorText(TFileOperation::Write, Path(), cause), cause);
  };
  if (!writable_ || !file_.is_open()) fail(TFileErrorCause::AccessDenied);
  // Only bytes past the end take new space.
  const std::uint64_t growth =
      position_ + count > size_ ? position_ + count - std::max(position_, size_) : 0;
  const std::uint64_t granted = disk_.Take(growth);
  const std::size_t fits = count - std::size_t(growth - granted);
  const std::streamsize put = file_.sputn(static_cast<const char*>(data), std::streamsize(fits));
  const std::uint64_t written = put < 0 ? 0 : std::uint64_t(put);
  position_ += written;
  size_ = std::max(size_, position_);
  if (written != count) fail(fits < count ? TFileErrorCause::DiskFull : TFileErrorCause::Unknown);
}

std::size_t TSimFileStream::Read(void* data, std::size_t count) {
  if (!file_.is_open() || count == 0) return 0;
  const std::streamsize got = file_.sgetn(static_cast<char*>(data), std::streamsize(count));
  const std::size_t read = got < 0 ? 0 : std::size_t(got);
  position_ += read;
  return read;
}

void TSimFileStream::ReadBuffer(void* data, std::size_t count) {
  if (Read(data, count) != count) throw EReadError("Stream read error");
}

void TSimFileStream::SetPosition(std::uint64_t position) {
  if (!file_.is_open() ||
      file_.pubseekpos(std::streampos(std::streamoff(position))) == std::streampos(-1)) {
    throw EStreamError("Stream seek error");
  }
  position_ = position;
}

void TSimFileStream::Close() {
  if (!file_.is_open()) return;
  if (file_.close() == nullptr && writable_) {
    throw EWriteError(FileErrorText(TFileOperation::Write, Path(), TFileErrorCause::Unknown));
  }
}
