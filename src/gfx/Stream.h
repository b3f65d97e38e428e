#pragma once
// Byte streams. Encoders write to a TStream; SaveToFile is a TFileStream
// around SaveToStream, so tests capture the bytes in a TMemoryStream.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;
  // Writes all of `data` or raises EWriteError; never a short write.
  virtual void WriteBuffer(const void* data, std::size_t count) = 0;
  // Reads exactly `count` bytes or raises EReadError.
  virtual void ReadBuffer(void* data, std::size_t count) = 0;
  // Reads up to `count` bytes and returns how many were read.
  virtual std::size_t Read(void* data, std::size_t count) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual void SetPosition(std::uint64_t position) = 0;
  virtual std::uint64_t Size() const = 0;

  void WriteByte(std::uint8_t value) { WriteBuffer(&value, 1); }
  void WriteWord(std::uint16_t value);   // little-endian
  void WriteDWord(std::uint32_t value);  // little-endian
};

class TMemoryStream : public TStream {
 public:
  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  // Past the end is allowed; a later write fills the gap with zeros.
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override { return bytes_.size(); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  void Clear();

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

enum class TFileMode { fmCreate, fmOpenRead };

// A file on disk. fmCreate creates or truncates it (reading and writing);
// fmOpenRead opens an existing file for reading. Failure raises
// EFCreateError "Cannot create file \"PATH\". REASON" or EFOpenError
// "Cannot open file \"PATH\". REASON", PATH being the program path and
// REASON the system's text; a short write raises EWriteError "Stream write
// error", a short ReadBuffer EReadError. Writes are buffered, so a full disk
// may only show at Close(), which flushes and checks the close; the
// destructor closes without raising, so a caller that wants to know calls
// Close() itself. On Windows the UTF-8 path is opened with the
// wide-character functions.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& path, TFileMode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override;
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override;
  void Close();  // raises EWriteError when the buffered data cannot be written

  const std::string& Path() const { return path_; }

 private:
  enum class TAccess { None, Read, Write };
  // C streams need a seek between a write and a read that follows it (and
  // back); this switches with a seek to the current position.
  void SwitchTo(TAccess access);

  std::string path_;
  std::FILE* file_ = nullptr;
  TAccess lastAccess_ = TAccess::None;
};

// Program paths are Windows paths ("C:\\pictures\\0001.png"), UTF-8 inside the
// program. The platform maps them to the host: on Win32 the identity (opened
// with the wide-character functions), on the simulated desktop a folder under
// its temporary root. TFileStream asks this mapper for the host path.
using TPathMapper = std::function<std::string(const std::string& programPath)>;
void SetFilePathMapper(TPathMapper mapper);  // empty: identity
std::string MapFilePath(const std::string& programPath);
