#pragma once
// Byte streams. Encoders write to a TStream: a file from the platform or, in
// tests, a TMemoryStream that captures the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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

// A file handed out by the platform (IFileSystem::OpenFileForRead and
// CreateNewFile). Writes may be buffered, so a full disk may only show at
// Close(), which writes what is left and raises EWriteError (with its cause)
// when the file is not complete; destroying an open stream closes it without
// raising, so a writer that wants to know calls Close() itself. Failures are
// EStreamError subclasses whose message names Path().
class TFileStream : public TStream {
 public:
  explicit TFileStream(std::string path) : path_(std::move(path)) {}
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  virtual void Close() = 0;
  // The program path the file was opened by.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
