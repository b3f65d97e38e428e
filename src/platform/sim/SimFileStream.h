#pragma once
// A file of the simulated desktop: a host file under the sim's root, opened
// with the standard library (any characters in its name, on every host). A
// write beyond the simulated disk's free space writes what fits and fails
// with DiskFull, as a real full disk does.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "gfx/Stream.h"

// The free space shared by every file of one simulated desktop (streams may
// write from several threads); none: no limit.
class TSimDisk {
 public:
  void SetFree(std::optional<std::uint64_t> bytes);
  std::optional<std::uint64_t> Free() const;
  // Takes up to `bytes` of the free space and returns how many it got.
  std::uint64_t Take(std::uint64_t bytes);
  void Give(std::uint64_t bytes);

 private:
  mutable std::mutex mutex_;
  std::optional<std::uint64_t> free_;
};

class TSimFileStream final : public TFileStream {
 public:
  // Opens `host` (which must exist) for reading, or for reading and writing.
  TSimFileStream(const std::filesystem::path& host, std::string programPath, bool writable,
                 TSimDisk& disk);
  ~TSimFileStream() override = default;

  bool IsOpen() const { return file_.is_open(); }

  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override { return size_; }
  void Close() override;

 private:
  mutable std::filebuf file_;
  TSimDisk& disk_;
  bool writable_;
  std::uint64_t position_ = 0;
  std::uint64_t size_ = 0;
};
