#pragma once
// A TFileStream over a C stream, for backends whose files are C streams
// (fdopen on POSIX, _wfopen and _fdopen on Windows). Failures raise with the
// path and the cause read from errno.

#include <cstdio>
#include <memory>
#include <string>

#include "gfx/Errors.h"
#include "gfx/Stream.h"

// errno (ENOSPC, EACCES, EROFS, ELOOP, ENAMETOOLONG, EISDIR, ENOENT, ...) as
// a neutral cause. ENOENT is
// `missing`: a file opened for reading is missing, a file being created
// lacks its folder.
TFileErrorCause FileErrorCauseOfErrno(int error,
                                      TFileErrorCause missing = TFileErrorCause::FileNotFound);

class TStdioFileStream final : public TFileStream {
 public:
  // Takes `file` (open, binary) over; `path` is the program path it stands
  // for.
  TStdioFileStream(std::FILE* file, std::string path);
  ~TStdioFileStream() override;

  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override;
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override;
  void Close() override;

 private:
  enum class TAccess { None, Read, Write };
  // C streams need a seek between a write and a read that follows it (and
  // back); this switches with a seek to the current position.
  void SwitchTo(TAccess access);
  [[noreturn]] void RaiseWriteError(int error) const;

  std::FILE* file_;
  // The stream's buffer; it must outlive the stream, which is closed first.
  std::unique_ptr<char[]> buffer_;
  TAccess lastAccess_ = TAccess::None;
};
